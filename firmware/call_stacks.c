/*
 * Measures stack use by painting the stack, making one call and looking how far the paint was
 * overwritten. PrintCallStacks goes through the methods; DeepestCall and DeepestPrepare run each
 * over the corner sets and keep the largest figure, and AppendStack adds it to one shared line.
 * Contexts are prepared outside the painted measurement, so a mapping's figure does not include
 * its preparation.
 */
#include "call_stacks.h"

#include "bench_mappings.h"
#include "bench_text.h"
#include "stack_paint.h"

/* RawSquare must stay first: SourceSetsOf limits bilinear to the first entry. */
static const TEckenrichterPoint* const SourceSets[] = {RawSquare, MeasuredSource};
enum { SourceSetCount = sizeof SourceSets / sizeof SourceSets[0] };
/* The four corners of the byte square, a point on its diagonal and one off it. As bytes they suit
   the direct calls, which take no larger reading. */
static const uint8_t StackProbes[][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}, {127, 127}, {200, 50}};
enum { ProbeCount = sizeof StackProbes / sizeof StackProbes[0] };

/* Volatile, so the result has to be stored and the measured call cannot be dropped as unused. */
static volatile TEckenrichterPoint Sink;

/* Each reads the stack pointer at its own depth, where the entry point is
 * called, so the figure is what the call itself takes. */
__attribute__((noinline, noclone)) static uint32_t StackOfOneCall(TMapping Mapping, const TMappingContext* Context,
                                                                  int32_t U, int32_t V)
{
    /* The order is fixed: take the stack pointer, paint, call, then read the paint against the
       same Top. Painting after the call would wipe out its traces. */
    const uint32_t* Top;
    StackPointerHere(Top);
    PaintStack(Top);
    Sink = Mapping(Context, U, V);
    return PaintedStackUsed(Top);
}

__attribute__((noinline, noclone)) static uint32_t StackOfOnePrepare(const TEckenrichterSetup* Setup,
                                                                     TEckenrichterCorrection* Correction)
{
    const uint32_t* Top;
    StackPointerHere(Top);
    PaintStack(Top);
    /* The returned fault is ignored, since a setup that is refused takes stack as well and counts
       towards the deepest. */
    EckenrichterPrepare(Setup, Correction);
    return PaintedStackUsed(Top);
}

/* Bilinear takes no source corners but the raw square. */
static uint32_t SourceSetsOf(int32_t Method)
{
    return Method == ECKENRICHTER_BILINEAR ? 1 : SourceSetCount;
}

/* The deepest of one way of mapping over every corner set and probe. */
static uint32_t DeepestCall(int32_t Method, TMapping Mapping)
{
    static TMappingContext Context;
    uint32_t Deepest = 0;
    uint32_t Source;
    uint32_t Target;
    uint32_t Probe;
    for (Source = 0; Source < SourceSetsOf(Method); ++Source)
        for (Target = 0; Target < TargetSetCount; ++Target) {
            /* A raw size of 256 matches the byte probes. Bilinear makes 1 * 5 * 6 = 30 measured
               calls, the other methods 2 * 5 * 6 = 60. */
            PrepareMapping(&Context, Method, 256, SourceSets[Source], TargetSets[Target].FCorners);
            for (Probe = 0; Probe < ProbeCount; ++Probe) {
                const uint32_t Used = StackOfOneCall(Mapping, &Context, StackProbes[Probe][0], StackProbes[Probe][1]);
                if (Used > Deepest)
                    Deepest = Used;
            }
        }
    return Deepest;
}

/* The deepest preparation of a method over every corner set. */
static uint32_t DeepestPrepare(int32_t Method)
{
    static TEckenrichterCorrection Correction;
    TEckenrichterSetup Setup;
    uint32_t Deepest = 0;
    uint32_t Source;
    uint32_t Target;
    int Corner;
    Setup.Method = Method;
    Setup.Rounding = ECKENRICHTER_TRUNCATE;
    Setup.RawSize = 256;
    for (Source = 0; Source < SourceSetsOf(Method); ++Source)
        for (Target = 0; Target < TargetSetCount; ++Target) {
            uint32_t Used;
            /* The setup holds its own corners, so they are copied anew for each pair of sets,
               before the measured call. */
            for (Corner = 0; Corner < 4; ++Corner) {
                Setup.SourceCorners[Corner] = SourceSets[Source][Corner];
                Setup.TargetCorners[Corner] = TargetSets[Target].FCorners[Corner];
            }
            Used = StackOfOnePrepare(&Setup, &Correction);
            if (Used > Deepest)
                Deepest = Used;
        }
    return Deepest;
}

/* A figure the paint's depth limits is a lower bound. */
static void AppendStack(TLine* Line, const char* Call, const char* Method, uint32_t Bytes)
{
    AppendText(Line, " ");
    AppendText(Line, Call);
    AppendText(Line, " ");
    AppendText(Line, Method);
    AppendText(Line, " ");
    AppendInteger(Line, (int32_t)Bytes);
    AppendText(Line, Bytes >= StackPaintDepth ? " B or more," : " B,");
}

void PrintCallStacks(const char* Heading)
{
    /* A null FDirect marks a method without a direct call; the loop below tests it before
       measuring. */
    static const struct {
        const char* FName;
        int32_t FMethod;
        TMapping FDirect;
    } Methods[] = {
        {"bilinear", ECKENRICHTER_BILINEAR, DirectBilinear},
        {"barycentric", ECKENRICHTER_BARYCENTRIC, DirectBarycentric},
        {"perspective", ECKENRICHTER_PERSPECTIVE, 0},
    };
    enum { MethodCount = sizeof Methods / sizeof Methods[0] };
    TLine Line = {{0}, 0};
    uint32_t Method;
    AppendText(&Line, Heading);
    AppendText(&Line, ":");
    for (Method = 0; Method < MethodCount; ++Method) {
        AppendStack(&Line, "prepared", Methods[Method].FName, DeepestCall(Methods[Method].FMethod, Prepared));
        if (Methods[Method].FDirect)
            AppendStack(&Line, "direct", Methods[Method].FName,
                        DeepestCall(Methods[Method].FMethod, Methods[Method].FDirect));
    }
    for (Method = 0; Method < MethodCount; ++Method)
        AppendStack(&Line, "prepare", Methods[Method].FName, DeepestPrepare(Methods[Method].FMethod));
    /* Each figure ends in a comma, so the one after the last figure is taken off again. */
    Line.FLength--;
    PrintLine(&Line);
    /* PrintLine has emptied the line, so the same buffer serves for the second one. */
    AppendText(&Line, "(deepest over ");
    AppendInteger(&Line, ProbeCount);
    AppendText(&Line, " points, ");
    AppendInteger(&Line, TargetSetCount);
    AppendText(&Line, " target and ");
    AppendInteger(&Line, SourceSetCount);
    AppendText(&Line, " source corner sets; goal 512 B)");
    PrintLine(&Line);
}
