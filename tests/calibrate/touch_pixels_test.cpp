// The window's pixel of a touch that SDL normalised: for positions as X11
// (multiples of 1/65536) and Wayland (of 1/256) give them, on windows up to
// the largest side, the pixel the display server placed the touch in,
// wherever SDL's float tells it; where the positions that make one float
// straddle a pixel's edge, one of their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "calibrate/window/touch_pixels.h"

namespace {

struct TNormalised {
    TTouchNormalising FKind;
    double FGrain;
    // What SDL divides by.
    int32_t Divisor(int32_t Side) const { return FKind == TTouchNormalising::X11 ? Side - 1 : Side; }
    float Of(double Position, int32_t Side) const { return static_cast<float>(Position / Divisor(Side)); }
};

// The pixels of every position within 2000 grains of Position that SDL
// takes to the same float.
std::set<int32_t> PixelsOfTheSameFloat(const TNormalised& Kind, double Position, int32_t Side)
{
    const float Normalised = Kind.Of(Position, Side);
    std::set<int32_t> Pixels;
    const double Grains = std::round(Position * Kind.FGrain);
    for (double Near = Grains - 2000; Near <= Grains + 2000; ++Near)
        if (Near >= 0 && Near < Side * Kind.FGrain && Kind.Of(Near / Kind.FGrain, Side) == Normalised)
            Pixels.insert(static_cast<int32_t>(std::floor(Near / Kind.FGrain)));
    return Pixels;
}

TEST(TouchPixels, EachPositionLandsOnTheDisplayServersPixelWhereTheFloatTellsIt)
{
    const TNormalised Kinds[] = {{TTouchNormalising::X11, 65536}, {TTouchNormalising::Wayland, 256}};
    for (const TNormalised& Kind : Kinds) {
        for (const int32_t Side : {2, 768, 1024, 1920, 3840, 32767}) {
            // The float's step, in pixels: farther than it from a pixel's
            // edge, every position that makes the float lies in one pixel.
            const double Step = Kind.Divisor(Side) / 8388608.0;
            // Every pixel's edge from both sides, and a spread of fractions,
            // at pixels across the window.
            for (int32_t Pixel = 0; Pixel < Side; Pixel += std::max(1, Side / 97)) {
                for (const double Off : {0.0, 1.0, 2.0, 3.0, 17.0, 0.25 * Kind.FGrain, 0.5 * Kind.FGrain,
                                         Kind.FGrain - 3, Kind.FGrain - 2, Kind.FGrain - 1}) {
                    const double Position = Pixel + Off / Kind.FGrain;
                    const std::set<int32_t> Pixels = PixelsOfTheSameFloat(Kind, Position, Side);
                    const int32_t Found = TouchPixel(Kind.Of(Position, Side), Side, Kind.FKind);
                    const double FromEdge = std::min(Position - Pixel, Pixel + 1 - Position);
                    if (FromEdge > Step || Kind.FKind == TTouchNormalising::Wayland) {
                        EXPECT_EQ(Pixels.size(), 1u) << Side << " " << Position;
                        EXPECT_EQ(Found, Pixel) << Side << " " << Position;
                    } else {
                        EXPECT_TRUE(Pixels.count(Found)) << Side << " " << Position;
                    }
                }
            }
        }
    }
}

TEST(TouchPixels, PositionsOffTheWindowLandOnItsEdge)
{
    EXPECT_EQ(TouchPixel(-0.5f, 1024, TTouchNormalising::X11), 0);
    EXPECT_EQ(TouchPixel(1.5f, 1024, TTouchNormalising::X11), 1023);
    EXPECT_EQ(TouchPixel(1.0f, 1024, TTouchNormalising::Wayland), 1023);
    EXPECT_EQ(TouchPixel(0.5f, 1, TTouchNormalising::X11), 0);
}

}  // namespace
