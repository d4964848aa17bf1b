/* mapping_bench.elf: the correction's cost on the core, through its C entry
 * point. Run under qemu with -icount shift=0 (scripts/mcu-run.sh), where the
 * board's timer counts executed instructions: instructions per point over
 * whole tables, and the stack of one call, measured by painting. */
#include "table/decimal_text.h"
#include "instruction_clock.h"
#include "model/demo_calibration.h"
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
    {"initial corners", ECKENRICHTER_DEMO_TARGET_CORNERS},
    {"skewed corners", {{20, 30}, {230, 10}, {240, 250}, {5, 200}}},
    {"wide", {{-500, -40}, {900, 3}, {700, 1200}, {-3000, 260}}},
    {"extreme", {{-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, {1, -1}, {-7, 100000}}},
    {"collapsed", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
};
/* Instructions per point are taken over the first two target sets. */
enum { TimedTargetSets = 2 };
static const uint8_t StackProbes[][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}, {127, 127}, {200, 50}};

/* What a timed mapping reads besides the raw point. */
typedef struct TMappingContext {
    const TEckenrichterPoint* FSource;
    const TEckenrichterPoint* FTarget;
    TEckenrichterCorrection FCorrection;
} TMappingContext;

typedef TEckenrichterPoint (*TMapping)(const TMappingContext* Context, int32_t U, int32_t V);

/* Every way of mapping behind one signature, so that the timed loop is the
 * same for all and for the loop without a mapping. */
__attribute__((noinline)) static TEckenrichterPoint DirectBilinear(const TMappingContext* Context, int32_t U, int32_t V)
{
    return EckenrichterBilinear(Context->FTarget, (uint8_t)U, (uint8_t)V);
}

__attribute__((noinline)) static TEckenrichterPoint DirectBarycentric(const TMappingContext* Context, int32_t U,
                                                                      int32_t V)
{
    return EckenrichterBarycentric(Context->FSource, Context->FTarget, (uint8_t)U, (uint8_t)V);
}

__attribute__((noinline)) static TEckenrichterPoint Prepared(const TMappingContext* Context, int32_t U, int32_t V)
{
    return EckenrichterCorrect(&Context->FCorrection, U, V);
}

/* What firmware would write in float instead, for the raw square. */
__attribute__((noinline)) static TEckenrichterPoint FloatBilinear(const TMappingContext* Context, int32_t U, int32_t V)
{
    const TEckenrichterPoint* T = Context->FTarget;
    const float s = (float)U / 255.0f;
    const float t = (float)V / 255.0f;
    TEckenrichterPoint Point;
    Point.X = (int32_t)((1 - s) * (1 - t) * (float)T[0].X + s * (1 - t) * (float)T[1].X + s * t * (float)T[2].X +
                        (1 - s) * t * (float)T[3].X);
    Point.Y = (int32_t)((1 - s) * (1 - t) * (float)T[0].Y + s * (1 - t) * (float)T[1].Y + s * t * (float)T[2].Y +
                        (1 - s) * t * (float)T[3].Y);
    return Point;
}

static int32_t Cross(int32_t AX, int32_t AY, int32_t BX, int32_t BY)
{
    return AX * BY - AY * BX;
}

/* The same two triangles as the correction's: the side from the cross
 * product of the diagonal and the point, each weight a float quotient of
 * cross products. */
__attribute__((noinline)) static TEckenrichterPoint FloatBarycentric(const TMappingContext* Context, int32_t U,
                                                                     int32_t V)
{
    const TEckenrichterPoint* S = Context->FSource;
    const TEckenrichterPoint* T = Context->FTarget;
    const int32_t PX = U - S[0].X, PY = V - S[0].Y;
    const int32_t DiagonalX = S[2].X - S[0].X, DiagonalY = S[2].Y - S[0].Y;
    /* Triangle (LO, RO, RU) where the point lies on RO's side of the diagonal. */
    const int32_t Side = Cross(DiagonalX, DiagonalY, PX, PY);
    const int32_t RoSide = Cross(DiagonalX, DiagonalY, S[1].X - S[0].X, S[1].Y - S[0].Y);
    const int Edge = Side == 0 || (Side > 0) == (RoSide > 0) ? 1 : 3;
    const int32_t EdgeX = S[Edge].X - S[0].X, EdgeY = S[Edge].Y - S[0].Y;
    const float Area = (float)Cross(DiagonalX, DiagonalY, EdgeX, EdgeY);
    const float OnDiagonal = (float)Cross(PX, PY, EdgeX, EdgeY) / Area;
    const float OnEdge = (float)Side / Area;
    TEckenrichterPoint Point;
    Point.X = (int32_t)((float)T[0].X + OnDiagonal * (float)(T[2].X - T[0].X) + OnEdge * (float)(T[Edge].X - T[0].X));
    Point.Y = (int32_t)((float)T[0].Y + OnDiagonal * (float)(T[2].Y - T[0].Y) + OnEdge * (float)(T[Edge].Y - T[0].Y));
    return Point;
}

__attribute__((noinline)) static TEckenrichterPoint NoMapping(const TMappingContext* Context, int32_t U, int32_t V)
{
    TEckenrichterPoint Point;
    (void)Context;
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
__attribute__((noinline, noclone)) static uint32_t FullTableTicks(TMapping Mapping, const TMappingContext* Context)
{
    uint32_t Ticks = 0;
    int32_t U;
    int32_t V;
    for (U = 0; U <= 255; ++U) {
        const uint32_t Start = InstructionClockNow();
        for (V = 0; V <= 255; ++V)
            Sink = Mapping(Context, U, V);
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

/* The context of a method with a raw square of 256 readings. */
static void Prepare(TMappingContext* Context, int32_t Method, const TEckenrichterPoint* Source,
                    const TEckenrichterPoint* Target)
{
    TEckenrichterSetup Setup;
    int Corner;
    Setup.Method = Method;
    Setup.Rounding = ECKENRICHTER_TRUNCATE;
    Setup.RawSize = 256;
    for (Corner = 0; Corner < 4; ++Corner) {
        Setup.SourceCorners[Corner] = Source[Corner];
        Setup.TargetCorners[Corner] = Target[Corner];
    }
    Context->FSource = Source;
    Context->FTarget = Target;
    EckenrichterPrepare(&Setup, &Context->FCorrection);
}

/* Reads the stack pointer at its own depth, where the entry point is
 * called, so the figure is what the call itself takes. */
__attribute__((noinline, noclone)) static uint32_t StackOfOneCall(TMapping Mapping, const TMappingContext* Context,
                                                                  int32_t U, int32_t V)
{
    const uint32_t* Top;
    StackPointerHere(Top);
    PaintStack(Top);
    Sink = Mapping(Context, U, V);
    return PaintedStackUsed(Top);
}

/* The deepest of one way of mapping over every corner set and probe. */
static uint32_t DeepestStack(int32_t Method, TMapping Mapping)
{
    /* Bilinear takes no source corners. */
    const uint32_t SourceCount = Method == ECKENRICHTER_BARYCENTRIC ? sizeof SourceSets / sizeof SourceSets[0] : 1;
    static TMappingContext Context;
    uint32_t Deepest = 0;
    uint32_t Source;
    uint32_t Target;
    uint32_t Probe;
    for (Source = 0; Source < SourceCount; ++Source)
        for (Target = 0; Target < sizeof TargetSets / sizeof TargetSets[0]; ++Target) {
            Prepare(&Context, Method, SourceSets[Source], TargetSets[Target].FCorners);
            for (Probe = 0; Probe < sizeof StackProbes / sizeof StackProbes[0]; ++Probe) {
                const uint32_t Used = StackOfOneCall(Mapping, &Context, StackProbes[Probe][0], StackProbes[Probe][1]);
                if (Used > Deepest)
                    Deepest = Used;
            }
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

static void AppendCorners(TLine* Line, const TEckenrichterPoint Corners[4])
{
    int Corner = 0;
    for (; Corner < 4; ++Corner) {
        Append(Line, Corner == 0 ? " " : ",");
        AppendInteger(Line, Corners[Corner].X);
        Append(Line, ",");
        AppendInteger(Line, Corners[Corner].Y);
    }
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

typedef struct TWay {
    const char* FName;
    TMapping FMapping;
} TWay;

/* Each way of a method: the prepared correction beside the float formula it
 * replaces, and the call without a setup; perspective is prepared only. */
static const struct {
    const char* FName;
    int32_t FMethod;
    uint32_t FWayCount;
    TWay FWays[3];
} Methods[] = {
    {"bilinear",
     ECKENRICHTER_BILINEAR,
     3,
     {{"prepared", Prepared}, {"float", FloatBilinear}, {"direct", DirectBilinear}}},
    {"barycentric",
     ECKENRICHTER_BARYCENTRIC,
     3,
     {{"prepared", Prepared}, {"float", FloatBarycentric}, {"direct", DirectBarycentric}}},
    {"perspective", ECKENRICHTER_PERSPECTIVE, 1, {{"prepared", Prepared}}},
};
enum { MethodCount = sizeof Methods / sizeof Methods[0] };

static void PrintInstructionsPerPoint(uint32_t CalibrationTicks, uint32_t OverheadTicks)
{
    static TMappingContext Context;
    TLine Line = {{0}, 0};
    uint32_t Method;
    uint32_t Target;
    uint32_t Way;
    for (Method = 0; Method < MethodCount; ++Method)
        for (Target = 0; Target < TimedTargetSets; ++Target) {
            Prepare(&Context, Methods[Method].FMethod, RawSquare, TargetSets[Target].FCorners);
            for (Way = 0; Way < Methods[Method].FWayCount; ++Way) {
                const uint32_t Ticks = FullTableTicks(Methods[Method].FWays[Way].FMapping, &Context);
                Append(&Line, Methods[Method].FWays[Way].FName);
                Append(&Line, " ");
                Append(&Line, Methods[Method].FName);
                Append(&Line, ", ");
                Append(&Line, TargetSets[Target].FName);
                AppendCorners(&Line, TargetSets[Target].FCorners);
                Append(&Line, ": ");
                AppendTenths(&Line, TenthsPerPoint(Ticks, CalibrationTicks) -
                                        TenthsPerPoint(OverheadTicks, CalibrationTicks));
                Append(&Line, " instructions per point");
                PrintLine(&Line);
            }
        }
}

static void PrintStacks(void)
{
    TLine Line = {{0}, 0};
    uint32_t Method;
    uint32_t Way;
    Append(&Line, "stack of one call:");
    for (Method = 0; Method < MethodCount; ++Method)
        for (Way = 0; Way < Methods[Method].FWayCount; ++Way) {
            /* The float formulas are not ours to measure. */
            if (Methods[Method].FWays[Way].FMapping == FloatBilinear ||
                Methods[Method].FWays[Way].FMapping == FloatBarycentric)
                continue;
            Append(&Line, " ");
            Append(&Line, Methods[Method].FWays[Way].FName);
            Append(&Line, " ");
            Append(&Line, Methods[Method].FName);
            Append(&Line, " ");
            AppendStack(&Line, DeepestStack(Methods[Method].FMethod, Methods[Method].FWays[Way].FMapping));
            Append(&Line, ",");
        }
    Line.FLength--;
    PrintLine(&Line);
    Append(&Line, "(deepest over ");
    AppendInteger(&Line, (int32_t)(sizeof StackProbes / sizeof StackProbes[0]));
    Append(&Line, " points, ");
    AppendInteger(&Line, (int32_t)(sizeof TargetSets / sizeof TargetSets[0]));
    Append(&Line, " target and ");
    AppendInteger(&Line, (int32_t)(sizeof SourceSets / sizeof SourceSets[0]));
    Append(&Line, " source corner sets; goal 512 B)");
    PrintLine(&Line);
}

int main(void)
{
    static TMappingContext Context;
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

    Prepare(&Context, ECKENRICHTER_BILINEAR, RawSquare, TargetSets[0].FCorners);
    OverheadTicks = FullTableTicks(NoMapping, &Context);
    Append(&Line, "loop and call without a mapping: ");
    AppendTenths(&Line, TenthsPerPoint(OverheadTicks, CalibrationTicks));
    Append(&Line, " instructions per point, taken off the figures below");
    PrintLine(&Line);

    PrintInstructionsPerPoint(CalibrationTicks, OverheadTicks);
    PrintStacks();
    return 0;
}
