// The correction's two methods, written once over a number type: here they
// run on TExtended, and where a test compares them with the hardware, on the
// x87's own long double. Each rounding step of the formulas is named. This is
// the reference: the prepared correction computes the same bits faster, and
// comes back here where it cannot prove them.
//
// With extended, wide_integer and the C header eckenrichter_c.h, this header
// and portable_mapping.cpp depend on nothing but <stdint.h> and build as
// C++17 or later: firmware can take the files as they are.
#pragma once

#include <stdint.h>

#include "eckenrichter_c.h"
#include "extended.h"

namespace Eckenrichter {

// The C entry point's point, so that corners pass between C and C++ without
// a copy, which small cores would pay for in stack.
using TPoint = TEckenrichterPoint;

inline bool operator==(TPoint A, TPoint B)
{
    return A.X == B.X && A.Y == B.Y;
}

// A position in the demo's raw square: one byte per axis.
struct TBytePoint {
    uint8_t X;
    uint8_t Y;
    friend bool operator==(TBytePoint A, TBytePoint B) { return A.X == B.X && A.Y == B.Y; }
};

// Every set of corners is in this order; it is also the order of grabbing.
enum TCorner : int { CornerLO, CornerRO, CornerRU, CornerLU };
constexpr int CornerCount = 4;

// The last step of both methods.
enum TRounding : int32_t { RoundTowardZero = ECKENRICHTER_TRUNCATE, RoundToNearest = ECKENRICHTER_NEAREST };

// The last reading of the demo's raw square, by which bilinear divides.
constexpr int32_t ByteFull = ECKENRICHTER_BYTE_RAW_SIZE - 1;

namespace MappingDetail {

// 32-bit two's complement arithmetic, which wraps instead of overflowing.
inline int32_t WrappingSub(int32_t A, int32_t B)
{
    return static_cast<int32_t>(static_cast<uint32_t>(A) - static_cast<uint32_t>(B));
}

inline TPoint Difference(TPoint A, TPoint B)
{
    return {WrappingSub(A.X, B.X), WrappingSub(A.Y, B.Y)};
}

template <class TNumber>
int32_t ToInteger(const TNumber& Sum, TRounding Rounding)
{
    return Rounding == RoundToNearest ? RoundToInt32(Sum) : TruncateToInt32(Sum);
}

// The dot product in wrapping 32-bit integers, then stored as a float.
template <class TNumber>
TNumber Dot(TPoint A, TPoint B)
{
    const uint32_t Sum = static_cast<uint32_t>(A.X) * static_cast<uint32_t>(B.X) +
                         static_cast<uint32_t>(A.Y) * static_cast<uint32_t>(B.Y);
    return StoreSingle(TNumber::FromInt32(static_cast<int32_t>(Sum)));
}

// The squares of 32-bit differences (each at most 2^62) and their sum are
// exact in 64 bits, as in the 64 significand bits of extended precision;
// only the stored sum is rounded.
template <class TNumber>
TNumber SquaredLength(TPoint A)
{
    const int64_t X = A.X;
    const int64_t Y = A.Y;
    return StoreSingle(TNumber::FromUInt64(static_cast<uint64_t>(X * X) + static_cast<uint64_t>(Y * Y)));
}

// A * B - C * D, in extended precision.
template <class TNumber>
TNumber CrossDifference(const TNumber& A, const TNumber& B, const TNumber& C, const TNumber& D)
{
    return A * B - C * D;
}

}  // namespace MappingDetail

// Bilinear's weights of the four target corners; the products of the
// stored s and t stay extended.
template <class TNumber>
struct TBilinearWeights {
    TNumber LO;
    TNumber LU;
    TNumber RO;
    TNumber RU;
};

template <class TNumber>
TBilinearWeights<TNumber> BilinearWeights(const TNumber& s, const TNumber& t)
{
    const TNumber One = TNumber::FromInt32(1);
    return {(One - s) * (One - t), (One - s) * t, s * (One - t), s * t};
}

// One axis of the interpolation: the four terms, added in this order; one
// sum at a time keeps few temporaries alive.
template <class TNumber>
int32_t InterpolateAxis(const TBilinearWeights<TNumber>& Weights, const TPoint* TargetCorners,
                        int32_t TPoint::*Axis, TRounding Rounding)
{
    TNumber Sum = Weights.LO * TNumber::FromInt32(TargetCorners[CornerLO].*Axis);
    Sum = Sum + Weights.LU * TNumber::FromInt32(TargetCorners[CornerLU].*Axis);
    Sum = Sum + Weights.RO * TNumber::FromInt32(TargetCorners[CornerRO].*Axis);
    Sum = Sum + Weights.RU * TNumber::FromInt32(TargetCorners[CornerRU].*Axis);
    return MappingDetail::ToInteger(Sum, Rounding);
}

// Bilinear interpolation between the four target corners (corner order),
// for the raw point (U, V) of a square whose last reading is Full.
template <class TNumber>
TPoint BilinearPoint(const TPoint* TargetCorners, int32_t U, int32_t V, int32_t Full, TRounding Rounding)
{
    const TNumber s = StoreSingle(TNumber::FromInt32(U) / TNumber::FromInt32(Full));
    const TNumber t = StoreSingle(TNumber::FromInt32(V) / TNumber::FromInt32(Full));
    const TBilinearWeights<TNumber> Weights = BilinearWeights(s, t);
    return {InterpolateAxis(Weights, TargetCorners, &TPoint::X, Rounding),
            InterpolateAxis(Weights, TargetCorners, &TPoint::Y, Rounding)};
}

// Weights (Diagonal, Edge) with Diagonal * e1 + Edge * e2 = p, from the
// normal equations; each named value is stored as a float.
template <class TNumber>
struct TTriangleWeights {
    TNumber Diagonal;
    TNumber Edge;
};

// b1 and b2 are formed after the reciprocal of the determinant: the
// division, the deepest call of the mapping, then runs beside fewer stored
// values, which small cores hold on their stack.
template <class TNumber>
TTriangleWeights<TNumber> SolveTriangle(const TPoint& e1, const TPoint& e2, const TPoint& p)
{
    using namespace MappingDetail;
    const TNumber a11 = SquaredLength<TNumber>(e1);
    const TNumber a12 = Dot<TNumber>(e1, e2);
    const TNumber a22 = SquaredLength<TNumber>(e2);
    // The determinant stays extended; only its reciprocal is stored.
    const TNumber k = StoreSingle(TNumber::FromInt32(1) / CrossDifference(a11, a22, a12, a12));
    const TNumber b1 = Dot<TNumber>(e1, p);
    const TNumber b2 = Dot<TNumber>(e2, p);
    const TNumber Diagonal = StoreSingle(CrossDifference(a22, b1, a12, b2) * k);
    const TNumber Edge = StoreSingle(CrossDifference(a11, b2, a12, b1) * k);
    return {Diagonal, Edge};
}

// Origin + Diagonal * DiagonalDelta + Edge * EdgeDelta, added in that order
// after the first product; the deltas wrap as 32-bit integers.
template <class TNumber>
int32_t Affine(int32_t Origin, int32_t DiagonalEnd, int32_t EdgeEnd, const TTriangleWeights<TNumber>& Weights,
               TRounding Rounding)
{
    using MappingDetail::WrappingSub;
    return MappingDetail::ToInteger(TNumber::FromInt32(WrappingSub(DiagonalEnd, Origin)) * Weights.Diagonal +
                                        TNumber::FromInt32(Origin) +
                                        TNumber::FromInt32(WrappingSub(EdgeEnd, Origin)) * Weights.Edge,
                                    Rounding);
}

// Barycentric coordinates over the triangles (LO, RO, RU) and (LO, RU, LU)
// of the source corners, carried onto the same triangles of the target.
template <class TNumber>
TPoint BarycentricPoint(const TPoint* SourceCorners, const TPoint* TargetCorners, int32_t U, int32_t V,
                        TRounding Rounding)
{
    using MappingDetail::Difference;
    const TPoint S0 = SourceCorners[CornerLO];
    const TPoint e1 = Difference(SourceCorners[CornerRU], S0);
    const TPoint e2 = Difference(SourceCorners[CornerRO], S0);
    const TPoint e3 = Difference(SourceCorners[CornerLU], S0);
    const TPoint p = Difference({U, V}, S0);

    // Both triangles are solved on every call, whichever is used.
    const TTriangleWeights<TNumber> A = SolveTriangle<TNumber>(e1, e2, p);
    const TTriangleWeights<TNumber> B = SolveTriangle<TNumber>(e1, e3, p);

    // A point on the diagonal (edge weight exactly 0) belongs to triangle A;
    // a NaN weight does not.
    const bool InA = A.Edge >= TNumber::FromInt32(0);
    const TTriangleWeights<TNumber>& W = InA ? A : B;
    const TPoint LO = TargetCorners[CornerLO];
    const TPoint RU = TargetCorners[CornerRU];
    const TPoint Edge = TargetCorners[InA ? CornerRO : CornerLU];
    return {Affine(LO.X, RU.X, Edge.X, W, Rounding), Affine(LO.Y, RU.Y, Edge.Y, W, Rounding)};
}

// Compiled once, with TExtended's arithmetic in sight of the formulas.
extern template TPoint BilinearPoint<TExtended>(const TPoint*, int32_t, int32_t, int32_t, TRounding);
extern template TPoint BarycentricPoint<TExtended>(const TPoint*, const TPoint*, int32_t, int32_t, TRounding);

}  // namespace Eckenrichter
