#include "model/mapping.h"

#include "model/x87_control.h"

namespace {

// The x87 80-bit format on every target built: a 64-bit significand.
using Extended = long double;

// A named intermediate: rounded to a 32-bit float once, and only that value
// is used further. Integers also reach it through Extended (exact) so that
// the single rounding happens on the x87, under the guarded control word.
float StoreSingle(Extended Value)
{
    return static_cast<float>(Value);
}

Extended Widen(float Value)
{
    return Value;
}

// 32-bit two's complement arithmetic, which wraps instead of overflowing.
int32_t WrappingSub(int32_t A, int32_t B)
{
    return static_cast<int32_t>(static_cast<uint32_t>(A) - static_cast<uint32_t>(B));
}

TPoint Difference(TPoint A, TPoint B)
{
    return {WrappingSub(A.X, B.X), WrappingSub(A.Y, B.Y)};
}

float Dot(TPoint A, TPoint B)
{
    const uint32_t Sum = static_cast<uint32_t>(A.X) * static_cast<uint32_t>(B.X) +
                         static_cast<uint32_t>(A.Y) * static_cast<uint32_t>(B.Y);
    return StoreSingle(static_cast<int32_t>(Sum));
}

// Squares of 32-bit differences and their sum are exact in 64 significand bits.
float SquaredLength(TPoint A)
{
    return StoreSingle(Extended(A.X) * A.X + Extended(A.Y) * A.Y);
}

// Toward zero, through 64 bits, keeping the low 32 bits: what the x87 store
// of a 64-bit truncation into a 32-bit integer gives. NaN and values beyond
// 64 bits become the x87's integer indefinite, whose low half is 0.
int32_t Truncate(Extended Value)
{
    int64_t Whole = INT64_MIN;
    if (Value >= -0x1p63L && Value < 0x1p63L)
        Whole = static_cast<int64_t>(Value);
    return static_cast<int32_t>(static_cast<uint32_t>(Whole));
}

// The computations run under TExtendedPrecisionScope; keeping them out of
// line makes the guarded region one call the compiler cannot reorder.
[[gnu::noinline]] TPoint Bilinear(const TCalibration& State)
{
    const TCorners& T = State.FTargetCorners;
    const float s = StoreSingle(State.FSourcePoint.X / Extended{255});
    const float t = StoreSingle(State.FSourcePoint.Y / Extended{255});

    // The weight products stay in extended precision.
    const Extended WeightLO = (1 - Widen(s)) * (1 - Widen(t));
    const Extended WeightLU = (1 - Widen(s)) * Widen(t);
    const Extended WeightRO = Widen(s) * (1 - Widen(t));
    const Extended WeightRU = Widen(s) * Widen(t);

    return {
        Truncate(WeightLO * T[CornerLO].X + WeightLU * T[CornerLU].X + WeightRO * T[CornerRO].X +
                 WeightRU * T[CornerRU].X),
        Truncate(WeightLO * T[CornerLO].Y + WeightLU * T[CornerLU].Y + WeightRO * T[CornerRO].Y +
                 WeightRU * T[CornerRU].Y),
    };
}

// Weights (Diagonal, Edge) with Diagonal * e1 + Edge * e2 = p, from the
// normal equations.
struct TTriangleWeights {
    float Diagonal;
    float Edge;
};

TTriangleWeights SolveTriangle(TPoint e1, TPoint e2, TPoint p)
{
    const float a11 = SquaredLength(e1);
    const float a12 = Dot(e1, e2);
    const float b1 = Dot(e1, p);
    const float a22 = SquaredLength(e2);
    const float b2 = Dot(e2, p);
    const float k = StoreSingle(1 / (Widen(a11) * a22 - Widen(a12) * a12));
    return {
        StoreSingle((Widen(a22) * b1 - Widen(a12) * b2) * k),
        StoreSingle((Widen(a11) * b2 - Widen(a12) * b1) * k),
    };
}

// Origin + Diagonal * DiagonalDelta + Edge * EdgeDelta, added in that order
// after the first product.
int32_t Affine(int32_t Origin, int32_t DiagonalEnd, int32_t EdgeEnd, TTriangleWeights Weights)
{
    return Truncate(Extended(WrappingSub(DiagonalEnd, Origin)) * Weights.Diagonal + Origin +
                    Extended(WrappingSub(EdgeEnd, Origin)) * Weights.Edge);
}

[[gnu::noinline]] TPoint Barycentric(const TCalibration& State)
{
    const TCorners& S = State.FSourceCorners;
    const TCorners& T = State.FTargetCorners;
    const TPoint e1 = Difference(S[CornerRU], S[CornerLO]);
    const TPoint e2 = Difference(S[CornerRO], S[CornerLO]);
    const TPoint e3 = Difference(S[CornerLU], S[CornerLO]);
    const TPoint p = Difference({State.FSourcePoint.X, State.FSourcePoint.Y}, S[CornerLO]);

    // Both triangles are solved on every call, whichever is used.
    const TTriangleWeights A = SolveTriangle(e1, e2, p);  // LO, RO, RU
    const TTriangleWeights B = SolveTriangle(e1, e3, p);  // LO, RU, LU

    // A point on the diagonal (weight exactly 0) belongs to triangle A.
    const TCorner EdgeCorner = A.Edge >= 0 ? CornerRO : CornerLU;
    const TTriangleWeights& W = A.Edge >= 0 ? A : B;
    const TPoint LO = T[CornerLO];
    const TPoint RU = T[CornerRU];
    const TPoint Edge = T[EdgeCorner];
    return {Affine(LO.X, RU.X, Edge.X, W), Affine(LO.Y, RU.Y, Edge.Y, W)};
}

}  // namespace

void MapBilinear(TCalibration& State)
{
    const TExtendedPrecisionScope Precision;
    State.FCorrectedPoint = Bilinear(State);
}

void MapBarycentric(TCalibration& State)
{
    const TExtendedPrecisionScope Precision;
    State.FCorrectedPoint = Barycentric(State);
}

void MapByMethodIndex(TCalibration& State, int32_t Index)
{
    switch (Index) {
    case MethodBilinear: MapBilinear(State); break;
    case MethodBarycentric: MapBarycentric(State); break;
    default: break;
    }
}
