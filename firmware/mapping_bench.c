/* mapping_bench.elf: the correction's cost on the core, through its C entry
 * point. Run under qemu with -icount shift=0 (cmake/mcu-run.sh), where the
 * board's timer counts executed instructions: instructions per point over
 * whole tables, and the stack of one call, measured by painting. */
#include "decimal_text.h"
#include "instruction_clock.h"
#include "model/eckenrichter_c.h"
#include "semihosting.h"
#include "stack_paint.h"

enum {
    /* Two instructions each (SpinInstructions). */
    CalibrationIterations = 1000000,
    PointsPerTable = 256 * 256,
    LineSize = 160
};

typedef struct TCornerSet {
    const char* FName;
    TEckenrichterPoint FCorners[4];
} TCornerSet;

static const TEckenrichterPoint RawSquare[4] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
static const TEckenrichterPoint MeasuredSource[4] = {{12, 8}, {250, 3}, {244, 251}, {2, 240}};
/* Source corners for the stack of a barycentric call. */
static const TEckenrichterPoint* const SourceSets[] = {RawSquare, MeasuredSource};
static const TCornerSet TargetSets[] = {
    {"initial corners 64,64,196,64,196,196,64,196", {{64, 64}, {196, 64}, {196, 196}, {64, 196}}},
    {"skewed corners 20,30,230,10,240,250,5,200", {{20, 30}, {230, 10}, {240, 250}, {5, 200}}},
    {"wide", {{-500, -40}, {900, 3}, {700, 1200}, {-3000, 260}}},
    {"extreme", {{-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, {1, -1}, {-7, 100000}}},
    {"collapsed", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
};
/* Instructions per point are taken over the first two target sets. */
enum { TimedTargetSets = 2 };
static const uint8_t StackProbes[][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}, {127, 127}, {200, 50}};

typedef TEckenrichterPoint (*TMapping)(const TEckenrichterPoint* Source, const TEckenrichterPoint* Target,
                                       uint8_t U, uint8_t V);

/* The methods behind one signature, so that the timed loop is the same for
 * both and for the loop without a mapping. */
__attribute__((noinline)) static TEckenrichterPoint Bilinear(const TEckenrichterPoint* Source,
                                                             const TEckenrichterPoint* Target, uint8_t U, uint8_t V)
{
    (void)Source;
    return EckenrichterBilinear(Target, U, V);
}

__attribute__((noinline)) static TEckenrichterPoint Barycentric(const TEckenrichterPoint* Source,
                                                                const TEckenrichterPoint* Target, uint8_t U, uint8_t V)
{
    return EckenrichterBarycentric(Source, Target, U, V);
}

__attribute__((noinline)) static TEckenrichterPoint NoMapping(const TEckenrichterPoint* Source,
                                                              const TEckenrichterPoint* Target, uint8_t U, uint8_t V)
{
    TEckenrichterPoint Point;
    (void)Source;
    (void)Target;
    Point.X = U;
    Point.Y = V;
    return Point;
}

static volatile TEckenrichterPoint Sink;
static int32_t StandardOutput;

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

/* Timed a row at a time: the Cortex-M3's 24-bit SysTick would wrap during a
 * whole table. */
__attribute__((noinline, noclone)) static uint32_t FullTableTicks(TMapping Mapping, const TEckenrichterPoint* Source,
                                                                  const TEckenrichterPoint* Target)
{
    uint32_t Ticks = 0;
    int U;
    int V;
    for (U = 0; U <= 255; ++U) {
        const uint32_t Start = InstructionClockNow();
        for (V = 0; V <= 255; ++V)
            Sink = Mapping(Source, Target, (uint8_t)U, (uint8_t)V);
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

/* Reads the stack pointer at its own depth, where the entry point is
 * called, so the figure is what the call itself takes. */
__attribute__((noinline, noclone)) static uint32_t StackOfOneCall(int Barycentric, const TEckenrichterPoint* Source,
                                                                  const TEckenrichterPoint* Target, uint8_t U, uint8_t V)
{
    const uint32_t* Top;
    StackPointerHere(Top);
    PaintStack(Top);
    Sink = Barycentric ? EckenrichterBarycentric(Source, Target, U, V) : EckenrichterBilinear(Target, U, V);
    return PaintedStackUsed(Top);
}

static uint32_t DeepestStack(int Barycentric)
{
    /* Bilinear takes no source corners. */
    const uint32_t SourceCount = Barycentric ? sizeof SourceSets / sizeof SourceSets[0] : 1;
    uint32_t Deepest = 0;
    uint32_t Source;
    uint32_t Target;
    uint32_t Probe;
    for (Source = 0; Source < SourceCount; ++Source)
        for (Target = 0; Target < sizeof TargetSets / sizeof TargetSets[0]; ++Target)
            for (Probe = 0; Probe < sizeof StackProbes / sizeof StackProbes[0]; ++Probe) {
                const uint32_t Used = StackOfOneCall(Barycentric, SourceSets[Source],
                                                     TargetSets[Target].FCorners, StackProbes[Probe][0],
                                                     StackProbes[Probe][1]);
                if (Used > Deepest)
                    Deepest = Used;
            }
    return Deepest;
}

typedef struct TLine {
    char FText[LineSize];
    uint32_t FLength;
} TLine;

static void Append(TLine* Line, const char* Text)
{
    while (*Text != '\0' && Line->FLength < LineSize)
        Line->FText[Line->FLength++] = *Text++;
}

static void AppendInteger(TLine* Line, int32_t Value)
{
    char Text[DecimalTextSize + 1];
    Text[DecimalText(Value, Text)] = '\0';
    Append(Line, Text);
}

static void AppendTenths(TLine* Line, int32_t Tenths)
{
    char Fraction[3] = {'.', '0', '\0'};
    if (Tenths < 0) {
        Append(Line, "-");
        Tenths = -Tenths;
    }
    AppendInteger(Line, Tenths / 10);
    Fraction[1] = (char)('0' + Tenths % 10);
    Append(Line, Fraction);
}

/* A figure the paint's depth limits is a lower bound. */
static void AppendStack(TLine* Line, uint32_t Bytes)
{
    AppendInteger(Line, (int32_t)Bytes);
    Append(Line, Bytes >= StackPaintDepth ? " B or more" : " B");
}

static void PrintLine(TLine* Line)
{
    Append(Line, "\n");
    SemihostingWrite(StandardOutput, Line->FText, Line->FLength);
    Line->FLength = 0;
}

static void PrintInstructionsPerPoint(uint32_t CalibrationTicks, uint32_t OverheadTicks)
{
    static const struct {
        const char* FName;
        TMapping FMapping;
    } Methods[] = {{"bilinear", Bilinear}, {"barycentric", Barycentric}};
    TLine Line = {{0}, 0};
    uint32_t Method;
    uint32_t Target;
    for (Method = 0; Method < 2; ++Method)
        for (Target = 0; Target < TimedTargetSets; ++Target) {
            const uint32_t Ticks = FullTableTicks(Methods[Method].FMapping, RawSquare,
                                                  TargetSets[Target].FCorners);
            Append(&Line, Methods[Method].FName);
            Append(&Line, ", ");
            Append(&Line, TargetSets[Target].FName);
            Append(&Line, ": ");
            AppendTenths(&Line, TenthsPerPoint(Ticks, CalibrationTicks) - TenthsPerPoint(OverheadTicks, CalibrationTicks));
            Append(&Line, " instructions per point");
            PrintLine(&Line);
        }
}

int main(void)
{
    TLine Line = {{0}, 0};
    uint32_t Start;
    uint32_t CalibrationTicks;
    uint32_t OverheadTicks;
    StandardOutput = SemihostingStandardOutput();
    InstructionClockStart();

    Start = InstructionClockNow();
    SpinInstructions(CalibrationIterations);
    CalibrationTicks = TicksSince(Start);
    Append(&Line, "instruction clock: ");
    AppendTenths(&Line, (int32_t)((2u * CalibrationIterations * 10 + CalibrationTicks / 2) / CalibrationTicks));
    Append(&Line, " instructions per tick (");
    AppendInteger(&Line, 2 * CalibrationIterations);
    Append(&Line, " instructions took ");
    AppendInteger(&Line, (int32_t)CalibrationTicks);
    Append(&Line, " ticks)");
    PrintLine(&Line);

    OverheadTicks = FullTableTicks(NoMapping, RawSquare, TargetSets[0].FCorners);
    Append(&Line, "loop and call without a mapping: ");
    AppendTenths(&Line, TenthsPerPoint(OverheadTicks, CalibrationTicks));
    Append(&Line, " instructions per point, taken off the figures below");
    PrintLine(&Line);

    PrintInstructionsPerPoint(CalibrationTicks, OverheadTicks);

    Append(&Line, "stack of one call through the C entry point: bilinear ");
    AppendStack(&Line, DeepestStack(0));
    Append(&Line, ", barycentric ");
    AppendStack(&Line, DeepestStack(1));
    Append(&Line, " (deepest over ");
    AppendInteger(&Line, (int32_t)(sizeof StackProbes / sizeof StackProbes[0]));
    Append(&Line, " points, ");
    AppendInteger(&Line, (int32_t)(sizeof TargetSets / sizeof TargetSets[0]));
    Append(&Line, " target and ");
    AppendInteger(&Line, (int32_t)(sizeof SourceSets / sizeof SourceSets[0]));
    Append(&Line, " source corner sets; goal 512 B)");
    PrintLine(&Line);
    return 0;
}
