#include "calibrate/window/touch_pixels.h"

#include <cmath>

int32_t TouchPixel(float Normalised, int32_t Side, TTouchNormalising Normalising)
{
    if (Side <= 1)
        return 0;
    const bool X11 = Normalising == TTouchNormalising::X11;
    const double Divisor = X11 ? Side - 1 : Side;
    const double Grain = X11 ? 65536 : 256;
    const double Estimate = static_cast<double>(Normalised) * Divisor;
    // The float keeps 24 bits of the normalised position, at most 1: the
    // positions that SDL's division takes to it lie within Divisor / 2^24
    // pixels of the estimate.
    const double Centre = std::nearbyint(Estimate * Grain);
    const double Span = std::ceil(Divisor * Grain / 16777216) + 1;
    double Nearest = Estimate, NearestOff = INFINITY;
    for (double Grains = Centre - Span; Grains <= Centre + Span; ++Grains) {
        const double Position = Grains / Grain;
        if (static_cast<float>(Position / Divisor) == Normalised && std::fabs(Position - Estimate) < NearestOff) {
            Nearest = Position;
            NearestOff = std::fabs(Position - Estimate);
        }
    }
    const double Pixel = std::floor(Nearest);
    if (!(Pixel >= 0))
        return 0;
    return Pixel >= Side ? Side - 1 : static_cast<int32_t>(Pixel);
}
