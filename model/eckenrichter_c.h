/* SPDX-License-Identifier: MIT */
/* The correction for C: where a raw point (U, V) of a touch panel lands on
 * the screen, bit for bit as eckenrichter-table computes it, on every CPU.
 * Corners come in the order LO (top left), RO (top right), RU (bottom
 * right), LU (bottom left).
 *
 * Results are whole numbers: the exact value of the method's formula (with
 * its rounding steps, for bilinear and barycentric), then truncated toward
 * zero (ECKENRICHTER_TRUNCATE) or rounded to the nearest integer, ties to
 * even (ECKENRICHTER_NEAREST). Nothing is clamped.
 *
 * Usable from C99 and C++. The definitions are in eckenrichter_c.cpp,
 * prepared_correction.cpp and each method's prepared_bilinear.cpp,
 * prepared_barycentric.cpp and prepared_perspective.cpp, on the C++17 files
 * extended, portable_mapping, source_corners, stored_single, wide_integer,
 * perspective and fixed_point, whose names live in the namespace
 * Eckenrichter; none of them needs a floating-point unit, a heap or
 * anything but <stdint.h>.
 * Nothing here keeps state between calls: a prepared correction may be used
 * from several threads or interrupts at once. A NULL pointer is refused, as
 * each call says, and never read through. */
#ifndef ECKENRICHTER_C_H
#define ECKENRICHTER_C_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ECKENRICHTER_C_VERSION 4

/* Marks the pointer parameters, by their positions, that are never meant to
 * be NULL, so that the compiler warns of a literal NULL in a caller where it
 * can (GCC's and Clang's -Wnonnull, part of -Wall); a NULL that reaches a
 * call all the same is refused. The correction's own files define
 * ECKENRICHTER_C_IMPLEMENTATION first: there the mark would let the
 * compiler drop the checks that refuse it. */
#if defined(__GNUC__) && !defined(ECKENRICHTER_C_IMPLEMENTATION)
#define ECKENRICHTER_NONNULL(...) __attribute__((nonnull(__VA_ARGS__)))
#else
#define ECKENRICHTER_NONNULL(...)
#endif

/* TEckenrichterSetup.Method */
#define ECKENRICHTER_BILINEAR 0
#define ECKENRICHTER_BARYCENTRIC 1
/* The projective map through the four corners, exact (version 3). */
#define ECKENRICHTER_PERSPECTIVE 2

/* TEckenrichterSetup.Rounding */
#define ECKENRICHTER_TRUNCATE 0 /* toward zero: the demo's rule, the default */
#define ECKENRICHTER_NEAREST 1  /* to the nearest integer, ties to even */

/* TEckenrichterSetup.RawSize: readings run 0..RawSize-1 per axis. */
#define ECKENRICHTER_RAW_SIZE_MIN 2
#define ECKENRICHTER_RAW_SIZE_MAX 32768
/* The raw square of the calls without a setup: one byte per axis. */
#define ECKENRICHTER_BYTE_RAW_SIZE 256

/* TEckenrichterSourceCheck.Fault */
#define ECKENRICHTER_USABLE 0
/* A source corner outside 0..RawSize-1 on either axis. */
#define ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE 1
/* The corner and its two neighbours lie on one line: a triangle of zero area. */
#define ECKENRICHTER_SOURCE_ON_ONE_LINE 2
/* The source quadrilateral crosses itself. */
#define ECKENRICHTER_SOURCE_CROSSING 3
/* The source quadrilateral bends inward at the corner. */
#define ECKENRICHTER_SOURCE_NOT_CONVEX 4
/* Method is none of ECKENRICHTER_BILINEAR, ECKENRICHTER_BARYCENTRIC and
 * ECKENRICHTER_PERSPECTIVE. */
#define ECKENRICHTER_UNKNOWN_METHOD 5
/* Rounding is neither ECKENRICHTER_TRUNCATE nor ECKENRICHTER_NEAREST. */
#define ECKENRICHTER_UNKNOWN_ROUNDING 6
/* RawSize outside ECKENRICHTER_RAW_SIZE_MIN..ECKENRICHTER_RAW_SIZE_MAX. */
#define ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE 7
/* Bilinear with source corners other than the raw square (0, 0),
 * (RawSize-1, 0), (RawSize-1, RawSize-1), (0, RawSize-1). */
#define ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE 8
/* Perspective only: a target corner beyond -2^24..2^24 on either axis. */
#define ECKENRICHTER_TARGET_OUT_OF_RANGE 9
/* Perspective only: the target corner and its two neighbours lie on one
 * line, and no projective map reaches them. */
#define ECKENRICHTER_TARGET_ON_ONE_LINE 10
/* A pointer passed is NULL (version 4). */
#define ECKENRICHTER_NULL_POINTER 11

/* TEckenrichterSourceCheck.Corner of a fault that lies in no single corner. */
#define ECKENRICHTER_NO_CORNER (-1)

/* What a correction prepared from a faulty setup gives for every point, on
 * both axes. */
#define ECKENRICHTER_FAULTY_RESULT (-2147483647 - 1)

typedef struct TEckenrichterPoint {
    int32_t X;
    int32_t Y;
} TEckenrichterPoint;

typedef struct TEckenrichterSourceCheck {
    int32_t Fault;  /* ECKENRICHTER_USABLE or one of the faults above */
    int32_t Corner; /* where the fault lies, 0 (LO) to 3 (LU), or ECKENRICHTER_NO_CORNER */
} TEckenrichterSourceCheck;

typedef struct TEckenrichterSetup {
    int32_t Method;
    int32_t Rounding;
    int32_t RawSize;                     /* readings run 0..RawSize-1 per axis; 2..32768 */
    TEckenrichterPoint SourceCorners[4]; /* LO, RO, RU, LU, each 0..RawSize-1 */
    TEckenrichterPoint TargetCorners[4]; /* any 32-bit values; for perspective -2^24..2^24 */
} TEckenrichterSetup;

/* A setup with what depends only on it worked out once, by
 * EckenrichterPrepare. Its fields are the implementation's: read none of
 * them, write none of them. It holds no pointer, so it may be copied; one
 * that was never prepared but is zero-filled (a static one, or after
 * memset) maps every point as a faulty setup does. Each method keeps its own
 * fields in Prepared. */
typedef struct TEckenrichterCorrection {
    TEckenrichterSetup Setup;
    int32_t Path;
    union {
        struct {
            int32_t Full;
            int32_t FullBits;
            uint32_t FullReciprocal;
            int64_t Spans[2][3];
        } Bilinear;
        struct {
            TEckenrichterPoint Origin;
            TEckenrichterPoint Edges[3];
            int32_t Lengths[3];
            int32_t Dots[2];
            int32_t ReciprocalSignificands[2];
            int32_t ReciprocalExponents[2];
            int64_t Spans[2][3];
        } Barycentric;
        struct {
            uint32_t Map[3][3][6];
            int64_t Rows[3][3];
            int32_t Shifts[2];
            uint32_t Margins[2];
        } Perspective;
    } Prepared;
} TEckenrichterCorrection;

/* Checks the whole setup and prepares Correction from it. Returns the first
 * fault found, checking in this order: whether Setup or Correction is NULL
 * (ECKENRICHTER_NULL_POINTER), the method, the rounding, the raw size, the
 * source corners (outside the raw square; two equal, named by the last of
 * them; on one line; crossing; not convex; each in corner order), then
 * whether bilinear has the raw square, then whether perspective's target
 * corners can be reached. With a fault, EckenrichterCorrect maps every
 * point to (ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT); with a
 * NULL Setup, a Correction passed is made so. Source corners pass in any
 * rotation and mirrored, as panels are mounted either way. The other
 * methods take any target corners. On a Cortex-M0 built by GCC 12 it takes
 * at most 420 bytes of stack at -O2, 436 at -Os (make bench). */
TEckenrichterSourceCheck EckenrichterPrepare(const TEckenrichterSetup* Setup, TEckenrichterCorrection* Correction)
    ECKENRICHTER_NONNULL(1, 2);

/* Where the raw point (U, V) lands: the same bits as the calls of version 1
 * below give for their raw square, several times faster. U and V outside
 * 0..RawSize-1 are first clamped into that range, as a reading beyond the
 * panel's edge belongs to the edge. A NULL Correction gives the faulty
 * result.
 *
 * Bilinear and barycentric keep the low 32 bits of the integer that the
 * formula's value truncates or rounds to, while that integer lies within
 * +-2^63. Beyond, and where a thin measured triangle makes a weight
 * infinite or not a number, they give 0: the low half of the x87's integer
 * indefinite, which the formulas end in there. Perspective gives
 * -2147483648 for a coordinate outside the 32-bit range and for a point the
 * map sends to infinity, as the x87 does for an integer out of range.
 *
 * Bilinear and barycentric divide nowhere; perspective divides 64 by 32
 * bits once per point (two 32-bit divisions), the rest in fixed point, and
 * where that cannot tell the result, in its exact 192-bit arithmetic. On a
 * Cortex-M0 built by GCC 12 a call takes at most 500 bytes of stack at -O2,
 * 540 at -Os (make bench). */
TEckenrichterPoint EckenrichterCorrect(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
    ECKENRICHTER_NONNULL(1);

/* One method each (version 4): as EckenrichterPrepare and
 * EckenrichterCorrect, for setups of that method alone. A setup of another
 * method is refused as ECKENRICHTER_UNKNOWN_METHOD, and a correction
 * prepared for another gives the faulty result. A firmware that calls only
 * one method's pair, linked with -ffunction-sections -fdata-sections
 * -Wl,--gc-sections, takes only that method's code; EckenrichterPrepare and
 * EckenrichterCorrect take all three. */
TEckenrichterSourceCheck EckenrichterPrepareBilinear(const TEckenrichterSetup* Setup,
                                                     TEckenrichterCorrection* Correction) ECKENRICHTER_NONNULL(1, 2);
TEckenrichterPoint EckenrichterCorrectBilinear(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
    ECKENRICHTER_NONNULL(1);
TEckenrichterSourceCheck EckenrichterPrepareBarycentric(const TEckenrichterSetup* Setup,
                                                        TEckenrichterCorrection* Correction) ECKENRICHTER_NONNULL(1, 2);
TEckenrichterPoint EckenrichterCorrectBarycentric(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
    ECKENRICHTER_NONNULL(1);
TEckenrichterSourceCheck EckenrichterPreparePerspective(const TEckenrichterSetup* Setup,
                                                        TEckenrichterCorrection* Correction) ECKENRICHTER_NONNULL(1, 2);
TEckenrichterPoint EckenrichterCorrectPerspective(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
    ECKENRICHTER_NONNULL(1);

/* The calls of version 1, with RawSize 256, ECKENRICHTER_TRUNCATE and no
 * setup to prepare; each point costs several times what a prepared
 * correction costs, and the same bits come out. NULL corners give the
 * faulty result. */

/* Bilinear interpolation between the target corners, from the raw square. */
TEckenrichterPoint EckenrichterBilinear(const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
    ECKENRICHTER_NONNULL(1);

/* Barycentric coordinates over the triangles (LO, RO, RU) and (LO, RU, LU)
 * of the source corners, carried onto the same triangles of the target
 * corners. The raw square's corners are {0, 0}, {255, 0}, {255, 255}, {0, 255}.
 * The source corners are not checked: corners that fail
 * EckenrichterCheckSourceCorners give meaningless points. */
TEckenrichterPoint EckenrichterBarycentric(const TEckenrichterPoint SourceCorners[4],
                                           const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V)
    ECKENRICHTER_NONNULL(1, 2);

/* Whether measured corners of the 256 x 256 square can be the source of
 * EckenrichterBarycentric; faults as for EckenrichterPrepare, NULL corners
 * as ECKENRICHTER_NULL_POINTER. */
TEckenrichterSourceCheck EckenrichterCheckSourceCorners(const TEckenrichterPoint SourceCorners[4])
    ECKENRICHTER_NONNULL(1);

#ifdef __cplusplus
}
#endif

#endif
