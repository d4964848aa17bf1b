/* mapping_bench.elf: the correction's cost on the core, through its C entry
 * point. Run under qemu with -icount shift=0 (scripts/mcu-run.sh), where the
 * board's timer counts executed instructions: instructions per point over
 * whole tables, beside the float formula each replaces, and the stack of
 * one call (call_stacks.c). */
#include "bench_mappings.h"
#include "bench_text.h"
#include "call_stacks.h"
#include "instruction_clock.h"

enum {
    /* Two instructions each (SpinInstructions). */
    CalibrationIterations = 1000000,
    GridSize = 256,
    PointsPerTable = GridSize * GridSize
};

/* The README's 12-bit panel: its raw readings at four targets on an
 * 800 x 480 screen. */
static const TEckenrichterPoint PanelReadings[4] = {{371, 290}, {3712, 341}, {3779, 3811}, {305, 3731}};
static const TEckenrichterPoint PanelTargets[4] = {{40, 24}, {759, 24}, {759, 455}, {40, 455}};

/* What a table is timed for: the raw square's corners onto the first two
 * target sets, and the 12-bit panel over an even grid of its readings. */
typedef struct TTimedSetup {
    const char* FName;
    int32_t FRawSize;
    const TEckenrichterPoint* FSource;
    const TEckenrichterPoint* FTarget;
} TTimedSetup;

static const TTimedSetup TimedSetups[] = {
    {"initial corners", 256, RawSquare, TargetSets[0].FCorners},
    {"skewed corners", 256, RawSquare, TargetSets[1].FCorners},
    {"the 12-bit panel's calibration", 4096, PanelReadings, PanelTargets},
};
enum { TimedSetupCount = sizeof TimedSetups / sizeof TimedSetups[0] };

/* Each way of a method: the prepared correction beside the float formula it
 * replaces, and the call without a setup where there is one. Bilinear maps
 * from the raw square alone. */
static const struct {
    const char* FName;
    int32_t FMethod;
    uint32_t FWayCount;
    struct {
        const char* FName;
        TMapping FMapping;
    } FWays[3];
} Methods[] = {
    {"bilinear",
     ECKENRICHTER_BILINEAR,
     3,
     {{"prepared", Prepared}, {"float", FloatBilinear}, {"direct", DirectBilinear}}},
    {"barycentric",
     ECKENRICHTER_BARYCENTRIC,
     3,
     {{"prepared", Prepared}, {"float", FloatBarycentric}, {"direct", DirectBarycentric}}},
    {"perspective", ECKENRICHTER_PERSPECTIVE, 2, {{"prepared", Prepared}, {"float", FloatPerspective}}},
};
enum { MethodCount = sizeof Methods / sizeof Methods[0] };

static volatile TEckenrichterPoint Sink;

static void SpinInstructions(uint32_t Iterations)
{
    __asm__ volatile(".syntax unified\n"
                     "1: subs %0, %0, #1\n"
                     "   bne 1b\n"
                     : "+l"(Iterations)
                     :
                     : "cc");
}

static uint32_t TicksSince(uint32_t Start)
{
    return (InstructionClockNow() - Start) & InstructionClockMask;
}

/* The raw readings of a table: GridSize of them, evenly from 0 to the last. */
static void FillGrid(uint16_t Grid[GridSize], int32_t RawSize)
{
    int32_t Index;
    for (Index = 0; Index < GridSize; ++Index)
        Grid[Index] = (uint16_t)(Index * (RawSize - 1) / (GridSize - 1));
}

/* Timed a row at a time: the Cortex-M3's 24-bit SysTick would wrap during a
 * whole table. */
__attribute__((noinline, noclone)) static uint32_t FullTableTicks(TMapping Mapping, const TMappingContext* Context,
                                                                  const uint16_t Grid[GridSize])
{
    uint32_t Ticks = 0;
    int32_t U;
    int32_t V;
    for (U = 0; U < GridSize; ++U) {
        const uint32_t Start = InstructionClockNow();
        for (V = 0; V < GridSize; ++V)
            Sink = Mapping(Context, Grid[U], Grid[V]);
        Ticks += TicksSince(Start);
    }
    return Ticks;
}

/* Tenths of an instruction per point, from ticks over a whole table. */
static int32_t TenthsPerPoint(uint32_t Ticks, uint32_t CalibrationTicks)
{
    const uint64_t Scaled = (uint64_t)Ticks * (2u * CalibrationIterations) * 10;
    const uint64_t Divisor = (uint64_t)CalibrationTicks * PointsPerTable;
    return (int32_t)((Scaled + Divisor / 2) / Divisor);
}

static int IsRawSquare(const TTimedSetup* Setup)
{
    const int32_t Last = Setup->FRawSize - 1;
    return Setup->FSource[0].X == 0 && Setup->FSource[0].Y == 0 && Setup->FSource[1].X == Last &&
           Setup->FSource[1].Y == 0 && Setup->FSource[2].X == Last && Setup->FSource[2].Y == Last &&
           Setup->FSource[3].X == 0 && Setup->FSource[3].Y == Last;
}

static void PrintInstructionsPerPoint(uint32_t CalibrationTicks, uint32_t OverheadTicks)
{
    static TMappingContext Context;
    static uint16_t Grid[GridSize];
    TLine Line = {{0}, 0};
    uint32_t Method;
    uint32_t Timed;
    uint32_t Way;
    for (Method = 0; Method < MethodCount; ++Method)
        for (Timed = 0; Timed < TimedSetupCount; ++Timed) {
            const TTimedSetup* Setup = &TimedSetups[Timed];
            if (Methods[Method].FMethod == ECKENRICHTER_BILINEAR && !IsRawSquare(Setup))
                continue;
            PrepareMapping(&Context, Methods[Method].FMethod, Setup->FRawSize, Setup->FSource, Setup->FTarget);
            FillGrid(Grid, Setup->FRawSize);
            for (Way = 0; Way < Methods[Method].FWayCount; ++Way) {
                const TMapping Mapping = Methods[Method].FWays[Way].FMapping;
                /* The calls of version 1 take the byte square alone. */
                if ((Mapping == DirectBilinear || Mapping == DirectBarycentric) && Setup->FRawSize != 256)
                    continue;
                AppendText(&Line, Methods[Method].FWays[Way].FName);
                AppendText(&Line, " ");
                AppendText(&Line, Methods[Method].FName);
                AppendText(&Line, ", ");
                AppendText(&Line, Setup->FName);
                if (!IsRawSquare(Setup)) {
                    AppendText(&Line, " from");
                    AppendCorners(&Line, Setup->FSource);
                    AppendText(&Line, " onto");
                }
                AppendCorners(&Line, Setup->FTarget);
                AppendText(&Line, ": ");
                AppendTenths(&Line, TenthsPerPoint(FullTableTicks(Mapping, &Context, Grid), CalibrationTicks) -
                                        TenthsPerPoint(OverheadTicks, CalibrationTicks));
                AppendText(&Line, " instructions per point");
                PrintLine(&Line);
            }
        }
}

int main(void)
{
    static TMappingContext Context;
    static uint16_t Grid[GridSize];
    TLine Line = {{0}, 0};
    uint32_t Start;
    uint32_t CalibrationTicks;
    uint32_t OverheadTicks;
    InstructionClockStart();

    Start = InstructionClockNow();
    SpinInstructions(CalibrationIterations);
    CalibrationTicks = TicksSince(Start);
    AppendText(&Line, "instruction clock: ");
    AppendTenths(&Line, (int32_t)((2u * CalibrationIterations * 10 + CalibrationTicks / 2) / CalibrationTicks));
    AppendText(&Line, " instructions per tick (");
    AppendInteger(&Line, 2 * CalibrationIterations);
    AppendText(&Line, " instructions took ");
    AppendInteger(&Line, (int32_t)CalibrationTicks);
    AppendText(&Line, " ticks)");
    PrintLine(&Line);

    PrepareMapping(&Context, ECKENRICHTER_BILINEAR, 256, RawSquare, TargetSets[0].FCorners);
    FillGrid(Grid, 256);
    OverheadTicks = FullTableTicks(NoMapping, &Context, Grid);
    AppendText(&Line, "loop and call without a mapping: ");
    AppendTenths(&Line, TenthsPerPoint(OverheadTicks, CalibrationTicks));
    AppendText(&Line, " instructions per point, taken off the figures below");
    PrintLine(&Line);

    PrintInstructionsPerPoint(CalibrationTicks, OverheadTicks);
    PrintCallStacks("stack of one call");
    return 0;
}
