/* The correction for C: where a raw point (U, V) of the 256 x 256 square
 * lands, by either method, bit for bit as eckenrichter-table computes it,
 * and the check of measured source corners. Corners come in the order LO
 * (top left), RO (top right), RU (bottom right), LU (bottom left).
 *
 * Usable from C99 and C++. The definitions are in eckenrichter_c.cpp, on the
 * C++ files extended, portable_mapping and source_corners; none of them
 * needs a floating-point unit. */
#ifndef ECKENRICHTER_C_H
#define ECKENRICHTER_C_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TEckenrichterPoint {
    int32_t X;
    int32_t Y;
} TEckenrichterPoint;

/* Bilinear interpolation between the target corners, from the raw square. */
TEckenrichterPoint EckenrichterBilinear(const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V);

/* Barycentric coordinates over the triangles (LO, RO, RU) and (LO, RU, LU)
 * of the source corners, carried onto the same triangles of the target
 * corners. The raw square's corners are {0, 0}, {255, 0}, {255, 255}, {0, 255};
 * measured ones should pass EckenrichterCheckSourceCorners. */
TEckenrichterPoint EckenrichterBarycentric(const TEckenrichterPoint SourceCorners[4],
                                           const TEckenrichterPoint TargetCorners[4], uint8_t U, uint8_t V);

typedef enum TEckenrichterSourceFault {
    EckenrichterSourceUsable = 0,
    /* A corner outside 0..255 on either axis. */
    EckenrichterSourceOutsideRawSquare = 1,
    /* The corner and its two neighbours lie on one line: a triangle of zero area. */
    EckenrichterSourceOnOneLine = 2,
    /* The quadrilateral crosses itself. */
    EckenrichterSourceCrossing = 3,
    /* The quadrilateral bends inward at the corner. */
    EckenrichterSourceNotConvex = 4
} TEckenrichterSourceFault;

typedef struct TEckenrichterSourceCheck {
    TEckenrichterSourceFault Fault;
    /* Where the fault lies, 0 (LO) to 3 (LU); 0 for a fault of no single corner. */
    int32_t Corner;
} TEckenrichterSourceCheck;

/* Whether measured corners can be the source of EckenrichterBarycentric:
 * rotated and mirrored quadrilaterals pass, as panels are mounted either way. */
TEckenrichterSourceCheck EckenrichterCheckSourceCorners(const TEckenrichterPoint SourceCorners[4]);

#ifdef __cplusplus
}
#endif

#endif
