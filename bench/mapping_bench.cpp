// On the host: the full table of 65,536 probe points, each mapped by one
// call, on the two number types the mapping is written over: TExtended (what
// the model runs everywhere) and the x87's long double under its
// control-word guard (how the model ran on x86 before).
#include <benchmark/benchmark.h>

#include "model/mapping.h"
#include "tests/model/x87_control.h"
#include "tests/model/x87_extended.h"

namespace {

using namespace Eckenrichter;

constexpr TCorners Skewed{{{20, 30}, {230, 10}, {240, 250}, {5, 200}}};

// One call per point, as the x87 model had it: the guard around a
// computation kept out of line.
[[gnu::noinline]] TPoint X87Point(const TCalibration& State, TMappingMethod Method)
{
    if (Method == MethodBilinear)
        return BilinearPoint<TX87Extended>(State.FTargetCorners.data(), State.FSourcePoint.X, State.FSourcePoint.Y,
                                           ByteFull, RoundTowardZero);
    return BarycentricPoint<TX87Extended>(State.FSourceCorners.data(), State.FTargetCorners.data(),
                                          State.FSourcePoint.X, State.FSourcePoint.Y, RoundTowardZero);
}

void MapOnX87(TCalibration& State, TMappingMethod Method)
{
    const TExtendedPrecisionScope Precision;
    State.FCorrectedPoint = X87Point(State, Method);
}

// The x87's arithmetic alone: one guard for the whole table, as a caller
// that batches points could have it.
void MapOnX87Unguarded(TCalibration& State, TMappingMethod Method)
{
    State.FCorrectedPoint = X87Point(State, Method);
}

template <void (*Map)(TCalibration&, TMappingMethod)>
void FullTable(benchmark::State& Timing)
{
    const TMappingMethod Method = static_cast<TMappingMethod>(Timing.range(0));
    TCalibration State;
    InitCalibration(State);
    State.FTargetCorners = Skewed;
    const TExtendedPrecisionScope Precision;  // for the unguarded case; nested guards restore it
    for (auto _ : Timing) {
        for (int U = 0; U <= 255; ++U) {
            for (int V = 0; V <= 255; ++V) {
                State.FSourcePoint = {static_cast<uint8_t>(U), static_cast<uint8_t>(V)};
                Map(State, Method);
                benchmark::DoNotOptimize(State.FCorrectedPoint);
            }
        }
    }
    Timing.SetLabel(Method == MethodBilinear ? "bilinear" : "barycentric");
}

void MapPortable(TCalibration& State, TMappingMethod Method)
{
    MapByMethodIndex(State, Method);
}

// The prepared correction through its C entry point, prepared once per table.
void FullTablePrepared(benchmark::State& Timing)
{
    const int32_t Method = static_cast<int32_t>(Timing.range(0));
    TEckenrichterSetup Setup{Method, ECKENRICHTER_TRUNCATE, ECKENRICHTER_BYTE_RAW_SIZE, {}, {}};
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Setup.SourceCorners[Corner] = SourceSquareCorners[Corner];
        Setup.TargetCorners[Corner] = Skewed[Corner];
    }
    TEckenrichterCorrection Correction;
    EckenrichterPrepare(&Setup, &Correction);
    for (auto _ : Timing) {
        for (int32_t U = 0; U <= 255; ++U) {
            for (int32_t V = 0; V <= 255; ++V) {
                const TPoint Corrected = EckenrichterCorrect(&Correction, U, V);
                benchmark::DoNotOptimize(Corrected);
            }
        }
    }
    Timing.SetLabel(Method == ECKENRICHTER_BILINEAR      ? "bilinear"
                    : Method == ECKENRICHTER_BARYCENTRIC ? "barycentric"
                                                         : "perspective");
}

BENCHMARK(FullTable<MapOnX87>)
    ->Name("FullTable/x87-guarded-per-point")
    ->Arg(MethodBilinear)
    ->Arg(MethodBarycentric)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullTable<MapOnX87Unguarded>)
    ->Name("FullTable/x87-one-guard-per-table")
    ->Arg(MethodBilinear)
    ->Arg(MethodBarycentric)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullTable<MapPortable>)
    ->Name("FullTable/portable")
    ->Arg(MethodBilinear)
    ->Arg(MethodBarycentric)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullTablePrepared)
    ->Name("FullTable/prepared")
    ->Arg(ECKENRICHTER_BILINEAR)
    ->Arg(ECKENRICHTER_BARYCENTRIC)
    ->Arg(ECKENRICHTER_PERSPECTIVE)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
