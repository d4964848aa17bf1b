/* The ways of mapping a raw point that the benches on the core measure,
 * behind one signature, so that a timed loop and a stack measurement are
 * the same for all of them and for the loop without a mapping; and the
 * corner sets they measure them with. */
#ifndef BENCH_MAPPINGS_H
#define BENCH_MAPPINGS_H

#include <stdint.h>

#include "model/eckenrichter_c.h"

/* What a mapping reads besides the raw point. */
typedef struct TMappingContext {
    const TEckenrichterPoint* FSource;
    const TEckenrichterPoint* FTarget;
    TEckenrichterCorrection FCorrection;
    /* The last reading, and the perspective's a, b, c, d, e, f, g, h, for
     * the float formulas. */
    float FLast;
    float FPerspective[8];
} TMappingContext;

typedef TEckenrichterPoint (*TMapping)(const TMappingContext* Context, int32_t U, int32_t V);

/* EckenrichterCorrect. */
TEckenrichterPoint Prepared(const TMappingContext* Context, int32_t U, int32_t V);
/* The calls of version 1, for the byte square. */
TEckenrichterPoint DirectBilinear(const TMappingContext* Context, int32_t U, int32_t V);
TEckenrichterPoint DirectBarycentric(const TMappingContext* Context, int32_t U, int32_t V);
/* What firmware would write in float instead, cast to int32_t. */
TEckenrichterPoint FloatBilinear(const TMappingContext* Context, int32_t U, int32_t V);
TEckenrichterPoint FloatBarycentric(const TMappingContext* Context, int32_t U, int32_t V);
TEckenrichterPoint FloatPerspective(const TMappingContext* Context, int32_t U, int32_t V);
/* The raw point itself. */
TEckenrichterPoint NoMapping(const TMappingContext* Context, int32_t U, int32_t V);

/* Prepares the context for a method with truncation, the correction and
 * the float formulas alike. */
void PrepareMapping(TMappingContext* Context, int32_t Method, int32_t RawSize, const TEckenrichterPoint* Source,
                    const TEckenrichterPoint* Target);

/* The byte square's corners, and the calibrations the benches measure. */
extern const TEckenrichterPoint RawSquare[4];
extern const TEckenrichterPoint MeasuredSource[4];
typedef struct TCornerSet {
    const char* FName;
    TEckenrichterPoint FCorners[4];
} TCornerSet;
enum { TargetSetCount = 5 };
/* The initial corners, skewed ones, and three that only the stack is
 * measured with: wide, extreme and collapsed. */
extern const TCornerSet TargetSets[TargetSetCount];

#endif
