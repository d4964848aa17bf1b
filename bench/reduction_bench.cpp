// On the host: the reduction filters' arithmetic on an image the size of the
// oversampled bitmap (1024 x 1024, 3 bytes per pixel), beside a copy of the
// bytes each filter reads and beside the pixel-by-pixel definition.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "render/block_mean.h"
#include "tests/render/defined_block_mean.h"

namespace {

class TBenchImage {
public:
    TBenchImage(int32_t AWidth, int32_t AHeight) : FWidth(AWidth), FHeight(AHeight), FBytes(3 * AWidth * AHeight)
    {
        std::mt19937 Random(1);
        for (uint8_t& Byte : FBytes)
            Byte = static_cast<uint8_t>(Random());
    }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    uint8_t* ScanLine(int32_t Row) { return FBytes.data() + 3 * FWidth * Row; }

private:
    int32_t FWidth;
    int32_t FHeight;
    std::vector<uint8_t> FBytes;
};

TBenchImage& Oversampled()
{
    static TBenchImage Image(1024, 1024);
    return Image;
}

TBenchImage& Display()
{
    static TBenchImage Image(256, 256);
    return Image;
}

// The definition, byte by byte, as a reference for the speed-up; the
// target's rows follow each other without gaps.
void ReduceAsDefined(TBenchImage& Source, TBenchImage& Target, int32_t Block)
{
    DefinedBlockMean(Source, Block, Target.Width(), Target.Height(), Target.ScanLine(0));
}

// The bytes a filter reads: Rows rows of RowBytes bytes each.
void CopyRows(benchmark::State& State, int32_t Rows, int32_t RowBytes)
{
    std::vector<uint8_t> Buffer(static_cast<size_t>(Rows) * RowBytes);
    for (auto _ : State) {
        for (int32_t Y = 0; Y < Rows; ++Y)
            std::memcpy(Buffer.data() + static_cast<size_t>(Y) * RowBytes, Oversampled().ScanLine(Y), RowBytes);
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(State.iterations() * Rows * RowBytes);
}

void BM_Antialiasing16x(benchmark::State& State)
{
    for (auto _ : State) {
        BlockMean4x4(Oversampled(), Display());
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(State.iterations() * 1024 * 3072);
}

void BM_Memcpy3MiB(benchmark::State& State)
{
    CopyRows(State, 1024, 3072);
}

void BM_Defined16x(benchmark::State& State)
{
    for (auto _ : State) {
        ReduceAsDefined(Oversampled(), Display(), 4);
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(State.iterations() * 1024 * 3072);
}

void BM_Antialiasing4x(benchmark::State& State)
{
    for (auto _ : State) {
        BlockMean2x2(Oversampled(), Display());
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(State.iterations() * 512 * 1536);
}

void BM_Memcpy768KiB(benchmark::State& State)
{
    CopyRows(State, 512, 1536);
}

void BM_Defined4x(benchmark::State& State)
{
    for (auto _ : State) {
        ReduceAsDefined(Oversampled(), Display(), 2);
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(State.iterations() * 512 * 1536);
}

} // namespace

BENCHMARK(BM_Antialiasing16x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy3MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Defined16x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Antialiasing4x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy768KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Defined4x)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
