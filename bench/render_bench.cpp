// Under Wine: the reduction filters on the program's bitmaps beside a copy
// of the same bytes, and the whole refresh cycle per tick for every factor
// and method, presented onto memory-DC views and onto shown windows.
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/harness.h"
#include "model/calibration.h"
#include "platform/win32/graphics/bitmap.h"
#include "render/antialiasing.h"
#include "render/refresh_cycle.h"
#include "pixel_view/pixel_view.h"
#include "tests/support/message_pump.h"

namespace {

// A memory-DC view like the tests' (the argument is a window's place).
class TMemoryView : public TPixelView {
public:
    explicit TMemoryView(int) {}
};

void FillWithNoise(TBitmap& Bitmap)
{
    std::mt19937 Random(1);
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t* Row = Bitmap.ScanLine(Y);
        for (int X = 0; X < 3 * Bitmap.Width(); ++X)
            Row[X] = static_cast<uint8_t>(Random());
    }
}

// The bytes a filter reads, copied row by row into a buffer.
void CopyRows(TBitmap& Source, int Rows, int RowBytes, std::vector<uint8_t>& Buffer)
{
    uint8_t* Out = Buffer.data();
    for (int Y = 0; Y < Rows; ++Y, Out += RowBytes)
        std::memcpy(Out, Source.ScanLine(Y), RowBytes);
}

void BenchFilters()
{
    TBitmap Oversampled;
    Oversampled.SetSize(1024, 1024);
    TBitmap Display;
    Display.SetSize(256, 256);
    FillWithNoise(Oversampled);
    std::vector<uint8_t> Buffer(1024 * 3072);

    std::printf("Reduction filters (1024 x 1024 oversampled, 256 x 256 display), per call:\n");
    PrintTiming("Antialiasing16x (4 x 4, reads 3 MiB)", TimeCalls([&] { Antialiasing16x(Oversampled, Display); }, 300));
    PrintTiming("memcpy of the same 3 MiB, row by row", TimeCalls([&] { CopyRows(Oversampled, 1024, 3072, Buffer); }, 300));
    PrintTiming("memcpy of 3 MiB in one call",
                TimeCalls([&] { std::memcpy(Buffer.data(), Oversampled.ScanLine(0), 1024 * 3072); }, 300));
    // How fast this machine fills memory: each view's background is such a
    // fill of the whole bitmap at factor 4.
    PrintTiming("memset of 3 MiB", TimeCalls([&] { std::memset(Buffer.data(), 0xF0, 1024 * 3072); }, 300));
    PrintTiming("Antialiasing4x (2 x 2, reads 768 KiB)", TimeCalls([&] { Antialiasing4x(Oversampled, Display); }, 300));
    PrintTiming("memcpy of the same 768 KiB, row by row", TimeCalls([&] { CopyRows(Oversampled, 512, 1536, Buffer); }, 300));
}

// A view on a window of its own: the window's DC, as a paint box gets its
// parent's, with the copy going to the display server.
class TWindowView : public TCanvas {
public:
    TWindowView(int Left)
        : FWindow(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, Left, 0, 256, 256, nullptr, nullptr,
                                  nullptr, nullptr))
    {
    }
    ~TWindowView() override
    {
        SetHandle(nullptr);
        if (FDC != nullptr)
            ReleaseDC(FWindow, FDC);
        DestroyWindow(FWindow);
    }

protected:
    void CreateHandle() override
    {
        FDC = GetDC(FWindow);
        SetHandle(FDC);
    }

private:
    HWND FWindow;
    HDC FDC = nullptr;
};

// The quadrilateral at its start, and spread over the whole view, where
// drawing only the tiles the shapes reach saves least.
struct TCornerSet {
    const char* Name;
    TCorners Corners;
};
const TCornerSet CornerSets[] = {{"initial corners", InitialTargetCorners},
                                 {"corners at the view's corners", {{{0, 0}, {255, 0}, {255, 255}, {0, 255}}}}};

// Each tick as the program draws it (only the tiles the shapes reach) and,
// by turns with it, drawing the whole views.
template <class TView>
void BenchCycle(const char* Views)
{
    TBitmap Oversampled;
    Oversampled.SetPixelFormat(pf24bit);
    Oversampled.SetSize(1024, 1024);
    TBitmap Display;
    Display.SetPixelFormat(pf24bit);
    Display.SetSize(256, 256);
    TCalibration Calibration;
    InitCalibration(Calibration);
    TView SourceView(0);
    TView CorrectedView(300);
    PumpPending();

    std::printf("\nRefresh cycle, both views, per tick, %s:\n", Views);
    for (const TCornerSet& CornerSet : CornerSets) {
        Calibration.FTargetCorners = CornerSet.Corners;
        for (int FactorIndex = 0; FactorIndex < 3; ++FactorIndex) {
            for (int32_t Method = 0; Method < 2; ++Method) {
                SetSampleFactorFromIndex(Calibration, FactorIndex);
                const TMethodIndexReader MethodIndex = [Method] { return Method; };
                const auto Tick = [&](TViewRedraw Redraw) {
                    return [&, Redraw] {
                        RefreshViews(Oversampled, Display, Calibration, MethodIndex, SourceView, CorrectedView,
                                     Redraw);
                        GdiFlush();
                    };
                };
                const auto [Reached, Whole] =
                    TimeCallsByTurns(Tick(TViewRedraw::ReachedTiles), Tick(TViewRedraw::WholeView), 300, 10);
                char Name[128];
                std::snprintf(Name, sizeof Name, "factor %d, method %d, %s", Calibration.FSampleFactor, Method,
                              CornerSet.Name);
                PrintTiming(Name, Reached);
                PrintTiming("  the same, drawing the whole views", Whole);
            }
        }
    }
}

} // namespace

int main()
{
    BenchFilters();
    BenchCycle<TMemoryView>("onto memory-DC views");
    BenchCycle<TWindowView>("onto two shown windows");
    return 0;
}
