#include "render/refresh_cycle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "model/mapping.h"
#include "platform/win32/graphics/gdi_object.h"
#include "pixel_view/pixel_view.h"

namespace {

const TRgb Black{0, 0, 0};
const TRgb Red{255, 0, 0};
const TRgb Yellow{255, 255, 0};

TRgb Face()
{
    return ToRgb(ColorToRGB(clBtnFace));
}

TRgb InactiveCaption()
{
    return ToRgb(ColorToRGB(clInactiveCaption));
}

// The program's bitmaps and calibration, the method list's index and two
// views, with the factor and method under test.
class RefreshCycleTest : public ::testing::Test {
protected:
    RefreshCycleTest()
    {
        Oversampled.SetPixelFormat(pf24bit);
        Oversampled.SetSize(1024, 1024);
        Display.SetPixelFormat(pf24bit);
        Display.SetSize(256, 256);
        InitCalibration(Calibration);
    }

    void SetFactor(int Factor) { SetSampleFactorFromIndex(Calibration, Factor == 1 ? 0 : Factor == 2 ? 1 : 2); }

    void Tick()
    {
        RefreshViews(
            Oversampled, Display, Calibration,
            [this] {
                ++MethodReads;
                return Method;
            },
            SourceView, CorrectedView);
    }

    // Fills the oversampled bitmap outside the top-left Size x Size pixels.
    void FillBeyond(int Size, TRgb Color)
    {
        for (int Y = 0; Y < 1024; ++Y) {
            uint8_t* Row = Oversampled.ScanLine(Y);
            for (int X = Y < Size ? Size : 0; X < 1024; ++X) {
                Row[3 * X] = Color.B;
                Row[3 * X + 1] = Color.G;
                Row[3 * X + 2] = Color.R;
            }
        }
    }

    TBitmap Oversampled;
    TBitmap Display;
    TCalibration Calibration;
    int32_t Method = MethodBilinear;
    int MethodReads = 0;
    TPixelView SourceView;
    TPixelView CorrectedView;
};

// A pixel that is mostly dark: black, or black mixed half and half with a
// lighter neighbour at a shape's edge.
bool IsDark(TRgb P)
{
    return P.R <= 150 && P.G <= 150 && P.B <= 150;
}

// Glyph pixels of the window text colour, where they are not blended away.
bool IsTextDark(TRgb P)
{
    return P.R < 100 && P.G < 100 && P.B < 100;
}

class RefreshCycleFactorsAndMethods : public RefreshCycleTest,
                                      public ::testing::WithParamInterface<std::tuple<int, int32_t>> {};

TEST_P(RefreshCycleFactorsAndMethods, OneTickShowsBothViews)
{
    const auto [Factor, MethodIndex] = GetParam();
    SetFactor(Factor);
    Method = MethodIndex;
    Tick();

    EXPECT_EQ(MethodReads, 2) << "once for the mapping, once for the diagonal";
    EXPECT_EQ(Calibration.FCorrectedPoint, (TPoint{129, 129}));

    // Left view: a black disc of radius 10 at (127, 127) on button face,
    // inside a dark outline.
    const int Offsets[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    EXPECT_EQ(SourceView.Pixel(127, 127), Black);
    for (const auto& D : Offsets) {
        for (int R : {3, 6, 9})
            EXPECT_EQ(SourceView.Pixel(127 + R * D[0], 127 + R * D[1]), Black) << "radius " << R;
        EXPECT_EQ(SourceView.Pixel(127 + 12 * D[0], 127 + 12 * D[1]), Face()) << "radius 12";
    }
    EXPECT_EQ(SourceView.Pixel(30, 40), Face());
    EXPECT_EQ(SourceView.Pixel(250, 5), Face());
    EXPECT_EQ(SourceView.Pixel(5, 220), Face());
    EXPECT_TRUE(IsDark(SourceView.Pixel(0, 128))) << SourceView.Pixel(0, 128);
    EXPECT_TRUE(IsDark(SourceView.Pixel(128, 255))) << SourceView.Pixel(128, 255);

    // Right view: the quadrilateral in button face on the inactive caption.
    for (auto [X, Y] : {std::pair{20, 20}, {230, 30}, {30, 230}, {240, 240}, {130, 20}})
        EXPECT_EQ(CorrectedView.Pixel(X, Y), InactiveCaption()) << X << ", " << Y;
    for (auto [X, Y] : {std::pair{100, 150}, {160, 100}, {150, 110}, {110, 175}})
        EXPECT_EQ(CorrectedView.Pixel(X, Y), Face()) << X << ", " << Y;
    // Its outline between the corners.
    EXPECT_TRUE(IsDark(CorrectedView.Pixel(130, 64))) << CorrectedView.Pixel(130, 64);
    EXPECT_TRUE(IsDark(CorrectedView.Pixel(196, 130))) << CorrectedView.Pixel(196, 130);

    // Red handles with a black outline on the four corners.
    for (const TPoint& C : Calibration.FTargetCorners) {
        for (auto [DX, DY] : {std::pair{0, 0}, {-3, -3}, {2, 2}, {-3, 2}})
            EXPECT_EQ(CorrectedView.Pixel(C.X + DX, C.Y + DY), Red) << "handle at " << C.X << ", " << C.Y;
        for (auto [DX, DY] : {std::pair{-5, 0}, {4, 0}, {0, -5}, {0, 4}}) {
            const TRgb Outline = CorrectedView.Pixel(C.X + DX, C.Y + DY);
            EXPECT_TRUE(Outline.R <= 128 && Outline.G == 0 && Outline.B == 0)
                << Outline << " at " << C.X + DX << ", " << C.Y + DY;
        }
    }

    // The corrected point's disc, radius 5.
    const TPoint P = Calibration.FCorrectedPoint;
    for (auto [DX, DY] : {std::pair{0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}})
        EXPECT_EQ(CorrectedView.Pixel(P.X + DX, P.Y + DY), Black);
    for (auto [DX, DY] : {std::pair{8, 0}, {-8, 0}, {0, 8}, {0, -8}})
        EXPECT_EQ(CorrectedView.Pixel(P.X + DX, P.Y + DY), Face());

    // The diagonal from LO to RU only for the barycentric method.
    for (int T : {90, 110, 160, 180}) {
        const TRgb Diagonal = CorrectedView.Pixel(T, T);
        if (MethodIndex == MethodBarycentric)
            EXPECT_TRUE(Diagonal.R >= 200 && Diagonal.G >= 200 && Diagonal.B <= 160) << Diagonal << " at " << T;
        else
            EXPECT_EQ(Diagonal, Face()) << "at " << T;
    }

    // The labels: glyphs on the untouched fill beside each corner, and no
    // glyph where a label would stand on the wrong side.
    struct Label {
        const char* Text;
        int X, Y;
    };
    const Label Labels[] = {{"LO", 69, 69}, {"RO", 171, 69}, {"RU", 171, 178}, {"LU", 69, 178}};
    for (const Label& L : Labels) {
        int Glyph = 0, Fill = 0;
        for (int Y = L.Y; Y < L.Y + 16; ++Y) {
            for (int X = L.X; X < L.X + 22; ++X) {
                const TRgb Pixel = CorrectedView.Pixel(X, Y);
                Glyph += IsTextDark(Pixel);
                Fill += Pixel == Face();
            }
        }
        EXPECT_GE(Glyph, 10) << L.Text;
        EXPECT_GE(Fill, 100) << L.Text << ": text is drawn without a background";
    }
    int Stray = 0;
    for (int Y = 95; Y < 118; ++Y) {
        for (int X = 70; X < 190; ++X)
            Stray += IsTextDark(CorrectedView.Pixel(X, Y));
    }
    EXPECT_EQ(Stray, 0);

    EXPECT_TRUE(SourceView.MarginUntouched());
    EXPECT_TRUE(CorrectedView.MarginUntouched());
}

INSTANTIATE_TEST_SUITE_P(FactorAndMethod, RefreshCycleFactorsAndMethods,
                         ::testing::Combine(::testing::Values(1, 2, 4),
                                            ::testing::Values(MethodBilinear, MethodBarycentric)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int32_t>>& Info) {
                             return "Factor" + std::to_string(std::get<0>(Info.param)) + "Method" +
                                    std::to_string(std::get<1>(Info.param));
                         });

class RefreshCycleFactors : public RefreshCycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefreshCycleFactors, CornersDraggedOutsideAreClippedAtTheViewsEdge)
{
    SetFactor(GetParam());
    Method = MethodBarycentric;
    Calibration.FTargetCorners = {{{-40, -30}, {300, 20}, {280, 290}, {10, 258}}};
    Tick();

    EXPECT_EQ(CorrectedView.Pixel(128, 60), Face()) << "inside the quadrilateral";
    EXPECT_EQ(CorrectedView.Pixel(255, 255), Face()) << "inside, at the view's corner";
    EXPECT_EQ(CorrectedView.Pixel(250, 5), InactiveCaption()) << "above its top edge";
    EXPECT_EQ(CorrectedView.Pixel(2, 250), InactiveCaption()) << "left of its left edge";
    // LU's handle reaches into the view from below; the margin shows
    // whether anything reached past the view.
    EXPECT_EQ(CorrectedView.Pixel(10, 254), Red);
    EXPECT_EQ(CorrectedView.Pixel(10, 255), Red);
    EXPECT_TRUE(SourceView.MarginUntouched());
    EXPECT_TRUE(CorrectedView.MarginUntouched());
}

TEST_P(RefreshCycleFactors, AProbePointAtTheOriginShowsAQuarterDisc)
{
    SetFactor(GetParam());
    Calibration.FSourcePoint = {0, 0};
    Tick();

    for (auto [X, Y] : {std::pair{0, 0}, {4, 4}, {8, 2}, {2, 8}, {6, 6}})
        EXPECT_EQ(SourceView.Pixel(X, Y), Black) << X << ", " << Y;
    for (auto [X, Y] : {std::pair{12, 12}, {14, 4}, {4, 14}, {250, 4}, {4, 250}, {250, 250}})
        EXPECT_EQ(SourceView.Pixel(X, Y), Face()) << X << ", " << Y;
    EXPECT_TRUE(SourceView.MarginUntouched());
}

TEST_P(RefreshCycleFactors, OnlyTheFactorsRegionOfTheLargeBitmapReachesTheViews)
{
    // Whatever lies beyond the region (stale drawing, or shapes reaching
    // past it) never shows: two ticks over different surroundings give the
    // same views.
    const int Factor = GetParam();
    SetFactor(Factor);
    Calibration.FTargetCorners = {{{-40, -30}, {300, 20}, {280, 290}, {10, 270}}};
    std::vector<TRgb> Views[2];
    const TRgb Surroundings[2] = {{0, 255, 0}, {255, 0, 255}};
    for (int Run = 0; Run < 2; ++Run) {
        FillBeyond(256 * Factor, Surroundings[Run]);
        Tick();
        for (int Y = 0; Y < 256; ++Y) {
            for (int X = 0; X < 256; ++X) {
                Views[Run].push_back(SourceView.Pixel(X, Y));
                Views[Run].push_back(CorrectedView.Pixel(X, Y));
            }
        }
    }
    EXPECT_TRUE(Views[0] == Views[1]);
}

INSTANTIATE_TEST_SUITE_P(Factor, RefreshCycleFactors, ::testing::Values(1, 2, 4),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return "Factor" + std::to_string(Info.param);
                         });

TEST_F(RefreshCycleTest, WithoutReductionLinesAreOnePixelWide)
{
    SetFactor(1);
    Tick();
    EXPECT_EQ(CorrectedView.Pixel(64, 130), Black);
    EXPECT_EQ(CorrectedView.Pixel(63, 130), InactiveCaption());
    EXPECT_EQ(CorrectedView.Pixel(65, 130), Face());
    EXPECT_EQ(SourceView.Pixel(0, 100), Black);
    EXPECT_EQ(SourceView.Pixel(1, 100), Face());
}

TEST_F(RefreshCycleTest, TheDiagonalFollowsTheMethodListFromTickToTick)
{
    SetFactor(2);
    Method = MethodBarycentric;
    Tick();
    EXPECT_NE(CorrectedView.Pixel(100, 100), Face());
    Method = MethodBilinear;
    Tick();
    EXPECT_EQ(CorrectedView.Pixel(100, 100), Face());
}

TEST_F(RefreshCycleTest, WithNoMethodSelectedTheCorrectedPointStays)
{
    SetFactor(1);
    Method = -1;
    Calibration.FCorrectedPoint = {40, 150};
    Tick();
    EXPECT_EQ(Calibration.FCorrectedPoint, (TPoint{40, 150}));
    EXPECT_EQ(CorrectedView.Pixel(40, 150), Black);
    EXPECT_EQ(CorrectedView.Pixel(100, 100), Face()) << "no diagonal";
}

std::vector<TRgb> ViewPixels(TPixelView& View)
{
    std::vector<TRgb> Pixels;
    for (int Y = 0; Y < TPixelView::Size; ++Y) {
        for (int X = 0; X < TPixelView::Size; ++X)
            Pixels.push_back(View.Pixel(X, Y));
    }
    return Pixels;
}

// A second program's bitmaps and views, drawing every pixel of every tick.
struct TWholeViewProgram {
    TWholeViewProgram()
    {
        Oversampled.SetSize(1024, 1024);
        Display.SetSize(256, 256);
    }

    void Tick(TCalibration Calibration, int32_t Method)
    {
        RefreshViews(Oversampled, Display, Calibration, [Method] { return Method; }, SourceView, CorrectedView,
                     TViewRedraw::WholeView);
    }

    TBitmap Oversampled;
    TBitmap Display;
    TPixelView SourceView;
    TPixelView CorrectedView;
};

TEST_F(RefreshCycleTest, DrawingOnlyTheTilesTheShapesReachGivesTheWholeDrawingsImage)
{
    // Random ticks one after another over the same bitmaps, so that each
    // tick meets the last one's drawing: corners near the view and as far
    // off as a mouse can drag them, some overlapping, the probe point
    // anywhere, edges included. The first tick has corners beyond GDI's
    // coordinate space (one of the few such that Wine draws quickly).
    std::mt19937 Random(2026);
    const auto Coordinate = [&Random]() -> int32_t {
        return Random() % 4 == 0 ? static_cast<int32_t>(Random() % 65536) - 32768
                                 : static_cast<int32_t>(Random() % 400) - 72;
    };
    TWholeViewProgram Whole;
    for (int Round = 0; Round < 90; ++Round) {
        SetFactor(Round % 3 == 0 ? 2 : Round % 3 == 1 ? 4 : 1);
        Method = static_cast<int32_t>(Random() % 3) - (Round % 7 == 0 ? 1 : 0);
        for (TPoint& Corner : Calibration.FTargetCorners)
            Corner = {Coordinate(), Coordinate()};
        if (Round % 5 == 0)
            Calibration.FTargetCorners[Random() % 4] = Calibration.FTargetCorners[Random() % 4];
        if (Round == 0)
            Calibration.FTargetCorners = {{{268, INT32_MIN}, {17, 91}, {-1881651396, INT32_MIN}, {INT32_MIN, 55}}};
        const uint8_t Edges[] = {0, 255, static_cast<uint8_t>(Random())};
        Calibration.FSourcePoint = {Edges[Random() % 3], Edges[Random() % 3]};
        const TCalibration Before = Calibration;

        Tick();
        Whole.Tick(Before, Method);
        ASSERT_TRUE(ViewPixels(SourceView) == ViewPixels(Whole.SourceView)) << "round " << Round;
        ASSERT_TRUE(ViewPixels(CorrectedView) == ViewPixels(Whole.CorrectedView)) << "round " << Round;
    }
}

// How many more GDI objects the process could create now: GDI's handle
// table is filled with pens until creation fails, and emptied again. Under
// Wine GetGuiResources counts nothing (it answers 0), but the table is as
// finite there as on Windows, so its free places count the objects alive.
int FreeGdiObjectPlaces()
{
    std::vector<HPEN> Pens;
    while (HPEN Pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3)))
        Pens.push_back(Pen);
    for (HPEN Pen : Pens)
        DeleteObject(Pen);
    return static_cast<int>(Pens.size());
}

TEST(GdiObjectCount, CountsEveryLiveObject)
{
    // The process's first DC makes objects of the system's that stay.
    TMemoryDC(nullptr).Reset();
    const int Before = FreeGdiObjectPlaces();
    TBrushObject Brush(CreateSolidBrush(RGB(1, 1, 1)));
    TMemoryDC DC(nullptr);
    EXPECT_EQ(FreeGdiObjectPlaces(), Before - 2);
    Brush.Reset();
    DC.Reset();
    EXPECT_EQ(FreeGdiObjectPlaces(), Before);
}

TEST_F(RefreshCycleTest, ThousandsOfTicksLeaveTheNumberOfGdiObjectsUnchanged)
{
    // Every tick switches factor or method, so fonts, pens and brushes are
    // made anew; the corners move, too. The first ticks make what lasts:
    // the bitmaps' and views' DCs and the canvases' tools.
    const auto Vary = [this](int Index) {
        SetSampleFactorFromIndex(Calibration, Index % 3);
        Method = Index / 3 % 2;
        Calibration.FTargetCorners[CornerRU] = {190 + Index % 50, 200 - Index % 30};
    };
    for (int Index = 0; Index < 6; ++Index) {
        Vary(Index);
        Tick();
    }
    const int Before = FreeGdiObjectPlaces();
    for (int Index = 0; Index < 3000; ++Index) {
        Vary(Index);
        Tick();
    }
    EXPECT_EQ(FreeGdiObjectPlaces(), Before);
}

} // namespace
