// Under Wine: the reduction filters on the program's bitmaps beside a copy
// of the same bytes, and the whole refresh cycle per tick for every factor
// and method, presented onto memory-DC views.
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/harness.h"
#include "model/calibration.h"
#include "platform/bitmap.h"
#include "render/antialiasing.h"
#include "render/refresh_cycle.h"
#include "tests/render/test_view.h"

namespace {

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
    PrintTiming("Antialiasing4x (2 x 2, reads 768 KiB)", TimeCalls([&] { Antialiasing4x(Oversampled, Display); }, 300));
    PrintTiming("memcpy of the same 768 KiB, row by row", TimeCalls([&] { CopyRows(Oversampled, 512, 1536, Buffer); }, 300));
}

void BenchCycle()
{
    TBitmap Oversampled;
    Oversampled.SetPixelFormat(pf24bit);
    Oversampled.SetSize(1024, 1024);
    TBitmap Display;
    Display.SetPixelFormat(pf24bit);
    Display.SetSize(256, 256);
    TCalibration Calibration;
    InitCalibration(Calibration);
    TTestView SourceView;
    TTestView CorrectedView;

    std::printf("\nRefresh cycle, both views, per tick (memory-DC views):\n");
    for (int FactorIndex = 0; FactorIndex < 3; ++FactorIndex) {
        for (int32_t Method = 0; Method < 2; ++Method) {
            SetSampleFactorFromIndex(Calibration, FactorIndex);
            const TMethodIndexReader MethodIndex = [Method] { return Method; };
            const TTiming Timing = TimeCalls(
                [&] { RefreshViews(Oversampled, Display, Calibration, MethodIndex, SourceView, CorrectedView); },
                200, 10);
            char Name[64];
            std::snprintf(Name, sizeof Name, "factor %d, method %d", Calibration.FSampleFactor, Method);
            PrintTiming(Name, Timing);
        }
    }
}

} // namespace

int main()
{
    BenchFilters();
    BenchCycle();
    return 0;
}
