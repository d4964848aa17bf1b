/*
 * Maps raw points onto a target quadrilateral, either through the library's calls or through float
 * formulas with the same signature. PrepareMapping must fill a context first: it stores the corner
 * pointers, the last reading, the correction and, for the perspective, the float coefficients, and
 * the mappings then only read them. Corners run around the quadrilateral, so 0 and 2 are the ends
 * of the diagonal and 1 and 3 lie off it. The float formulas end in a truncating cast, to match
 * the rounding the correction is set up with.
 */
#include "bench_mappings.h"

#include "model/demo_calibration.h"

const TEckenrichterPoint RawSquare[4] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
const TEckenrichterPoint MeasuredSource[4] = {{12, 8}, {250, 3}, {244, 251}, {2, 240}};
/* The order counts: mapping_bench.c times entries 0 and 1 by index, so new sets belong after them.
   The smallest int32_t is written as a difference because 2147483648 does not fit an int. */
const TCornerSet TargetSets[TargetSetCount] = {
    {"initial corners", ECKENRICHTER_DEMO_TARGET_CORNERS},
    {"skewed corners", {{20, 30}, {230, 10}, {240, 250}, {5, 200}}},
    {"wide", {{-500, -40}, {900, 3}, {700, 1200}, {-3000, 260}}},
    {"extreme", {{-2147483647 - 1, 2147483647}, {2147483647, -2147483647 - 1}, {1, -1}, {-7, 100000}}},
    {"collapsed", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
};

/* Kept out of line like the other mappings, so each is measured as a real call through a TMapping
   pointer. */
__attribute__((noinline)) TEckenrichterPoint Prepared(const TMappingContext* Context, int32_t U, int32_t V)
{
    return EckenrichterCorrect(&Context->FCorrection, U, V);
}

__attribute__((noinline)) TEckenrichterPoint DirectBilinear(const TMappingContext* Context, int32_t U, int32_t V)
{
    /* The casts keep only the low eight bits, so U and V must be 0 to 255; a reading of 256 would
       map as 0. */
    return EckenrichterBilinear(Context->FTarget, (uint8_t)U, (uint8_t)V);
}

__attribute__((noinline)) TEckenrichterPoint DirectBarycentric(const TMappingContext* Context, int32_t U, int32_t V)
{
    return EckenrichterBarycentric(Context->FSource, Context->FTarget, (uint8_t)U, (uint8_t)V);
}

/* From the raw square. */
__attribute__((noinline)) TEckenrichterPoint FloatBilinear(const TMappingContext* Context, int32_t U, int32_t V)
{
    const TEckenrichterPoint* T = Context->FTarget;
    /* The source corners are not read: the point is taken as a fraction of the raw square, so
       FLast must not be 0. U = 255 with FLast = 255 gives s = 1. */
    const float s = (float)U / Context->FLast;
    const float t = (float)V / Context->FLast;
    TEckenrichterPoint Point;
    /* The four weights add up to 1. At s = 1, t = 0 only T[1] keeps a weight, so the raw corner
       (255, 0) lands on target corner 1. The cast drops the fraction towards zero. */
    Point.X = (int32_t)((1 - s) * (1 - t) * (float)T[0].X + s * (1 - t) * (float)T[1].X + s * t * (float)T[2].X +
                        (1 - s) * t * (float)T[3].X);
    Point.Y = (int32_t)((1 - s) * (1 - t) * (float)T[0].Y + s * (1 - t) * (float)T[1].Y + s * t * (float)T[2].Y +
                        (1 - s) * t * (float)T[3].Y);
    return Point;
}

static int32_t Cross(int32_t AX, int32_t AY, int32_t BX, int32_t BY)
{
    /* Integer products: with 12-bit readings each is at most 4095 * 4095 = 16769025, which leaves
       ample room in int32_t. */
    return AX * BY - AY * BX;
}

/* The same two triangles as the correction's: the side from the cross
 * product of the diagonal and the point, each weight a float quotient of
 * cross products. */
__attribute__((noinline)) TEckenrichterPoint FloatBarycentric(const TMappingContext* Context, int32_t U, int32_t V)
{
    const TEckenrichterPoint* S = Context->FSource;
    const TEckenrichterPoint* T = Context->FTarget;
    const int32_t PX = U - S[0].X, PY = V - S[0].Y;
    const int32_t DiagonalX = S[2].X - S[0].X, DiagonalY = S[2].Y - S[0].Y;
    /* Triangle (LO, RO, RU) where the point lies on RO's side of the diagonal. */
    const int32_t Side = Cross(DiagonalX, DiagonalY, PX, PY);
    const int32_t RoSide = Cross(DiagonalX, DiagonalY, S[1].X - S[0].X, S[1].Y - S[0].Y);
    /* Comparing with RoSide instead of a fixed sign works for corners in either turning direction.
       From the raw square, (200, 50) gives Side = -38250 and RoSide = -65025, the same sign, so
       Edge is 1. On the diagonal OnEdge is 0, and either triangle gives the same point. */
    const int Edge = Side == 0 || (Side > 0) == (RoSide > 0) ? 1 : 3;
    const int32_t EdgeX = S[Edge].X - S[0].X, EdgeY = S[Edge].Y - S[0].Y;
    const float Area = (float)Cross(DiagonalX, DiagonalY, EdgeX, EdgeY);
    /* Solves P = OnDiagonal * Diagonal + OnEdge * Edge by Cramer's rule; Area must not be 0. For
       (200, 50) the weights are 12750 / 65025 = 0.196 and 38250 / 65025 = 0.588, and 255 * (0.196
       + 0.588) gives back U = 200. */
    const float OnDiagonal = (float)Cross(PX, PY, EdgeX, EdgeY) / Area;
    const float OnEdge = (float)Side / Area;
    TEckenrichterPoint Point;
    Point.X = (int32_t)((float)T[0].X + OnDiagonal * (float)(T[2].X - T[0].X) + OnEdge * (float)(T[Edge].X - T[0].X));
    Point.Y = (int32_t)((float)T[0].Y + OnDiagonal * (float)(T[2].Y - T[0].Y) + OnEdge * (float)(T[Edge].Y - T[0].Y));
    return Point;
}

/* The eight coefficients formed once (PrepareMapping), two divisions a
 * point. */
__attribute__((noinline)) TEckenrichterPoint FloatPerspective(const TMappingContext* Context, int32_t U, int32_t V)
{
    const float* M = Context->FPerspective;
    const float u = (float)U;
    const float v = (float)V;
    /* The ninth coefficient is the constant 1, which PreparePerspectiveFloats scaled the others
       for. Both coordinates share this divisor. */
    const float w = M[6] * u + M[7] * v + 1;
    TEckenrichterPoint Point;
    Point.X = (int32_t)((M[0] * u + M[1] * v + M[2]) / w);
    Point.Y = (int32_t)((M[3] * u + M[4] * v + M[5]) / w);
    return Point;
}

/* Costs what the loop and the call cost, which mapping_bench.c subtracts from the other figures. */
__attribute__((noinline)) TEckenrichterPoint NoMapping(const TMappingContext* Context, int32_t U, int32_t V)
{
    TEckenrichterPoint Point;
    (void)Context;
    Point.X = U;
    Point.Y = V;
    return Point;
}

/* The unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) carried onto the
 * quadrilateral's, in float: the classic solution for four points. */
static void SquareOnto(const TEckenrichterPoint* Corners, float Map[3][3])
{
    const float X0 = (float)Corners[0].X, X1 = (float)Corners[1].X, X2 = (float)Corners[2].X;
    const float X3 = (float)Corners[3].X, Y0 = (float)Corners[0].Y, Y1 = (float)Corners[1].Y;
    const float Y2 = (float)Corners[2].Y, Y3 = (float)Corners[3].Y;
    /* SX and SY are 0 for a parallelogram; G and H are then 0 too and the map is affine, as for
       RawSquare. */
    const float DX1 = X1 - X2, DX2 = X3 - X2, SX = X0 - X1 + X2 - X3;
    const float DY1 = Y1 - Y2, DY2 = Y3 - Y2, SY = Y0 - Y1 + Y2 - Y3;
    /* Not 0 as long as corners 1, 2 and 3 do not lie on one line. */
    const float Denominator = DX1 * DY2 - DX2 * DY1;
    const float G = (SX * DY2 - DX2 * SY) / Denominator;
    const float H = (DX1 * SY - SX * DY1) / Denominator;
    /* Check with corner (1, 0): the numerator is X1 + G * X1 and the divisor G + 1, which leaves
       X1. */
    Map[0][0] = X1 - X0 + G * X1;
    Map[0][1] = X3 - X0 + H * X3;
    Map[0][2] = X0;
    Map[1][0] = Y1 - Y0 + G * Y1;
    Map[1][1] = Y3 - Y0 + H * Y3;
    Map[1][2] = Y0;
    Map[2][0] = G;
    Map[2][1] = H;
    Map[2][2] = 1;
}

/* The map from the source corners onto the target corners: the target's
 * square map times the inverse of the source's, up to a factor, scaled so
 * that the last coefficient is 1. */
static void PreparePerspectiveFloats(TMappingContext* Context)
{
    static const int Next[3] = {1, 2, 0};
    static const int After[3] = {2, 0, 1};
    float Source[3][3];
    float Target[3][3];
    float Inverse[3][3];
    float Map[3][3];
    int Row;
    int Column;
    SquareOnto(Context->FSource, Source);
    SquareOnto(Context->FTarget, Target);
    /* The cyclic indices give each cofactor its sign, and swapping Row and Column transposes them.
       The determinant is not divided out, since the last scaling cancels any common factor. */
    for (Row = 0; Row < 3; ++Row)
        for (Column = 0; Column < 3; ++Column)
            Inverse[Row][Column] = Source[Next[Column]][Next[Row]] * Source[After[Column]][After[Row]] -
                                   Source[Next[Column]][After[Row]] * Source[After[Column]][Next[Row]];
    for (Row = 0; Row < 3; ++Row)
        for (Column = 0; Column < 3; ++Column)
            Map[Row][Column] = Target[Row][0] * Inverse[0][Column] + Target[Row][1] * Inverse[1][Column] +
                               Target[Row][2] * Inverse[2][Column];
    /* Row is a flat index here: 5 reads Map[1][2], the constant term of Y. */
    for (Row = 0; Row < 8; ++Row)
        Context->FPerspective[Row] = Map[Row / 3][Row % 3] / Map[2][2];
}

void PrepareMapping(TMappingContext* Context, int32_t Method, int32_t RawSize, const TEckenrichterPoint* Source,
                    const TEckenrichterPoint* Target)
{
    TEckenrichterSetup Setup;
    int Corner;
    Setup.Method = Method;
    Setup.Rounding = ECKENRICHTER_TRUNCATE;
    Setup.RawSize = RawSize;
    for (Corner = 0; Corner < 4; ++Corner) {
        Setup.SourceCorners[Corner] = Source[Corner];
        Setup.TargetCorners[Corner] = Target[Corner];
    }
    /* Only the pointers are kept, so both corner arrays must outlive the context. */
    Context->FSource = Source;
    Context->FTarget = Target;
    Context->FLast = (float)(RawSize - 1);
    /* FPerspective is written only for a usable perspective setup and otherwise keeps its old
       contents, so FloatPerspective may be called only after such a preparation. */
    if (EckenrichterPrepare(&Setup, &Context->FCorrection).Fault == ECKENRICHTER_USABLE &&
        Method == ECKENRICHTER_PERSPECTIVE)
        PreparePerspectiveFloats(Context);
}
