// The correction, computed alike on every CPU. TExtended is the x87's 80-bit
// extended format in integer arithmetic; the two mapping methods are written
// once over a number type, so that the same formulas run on TExtended here
// and on the x87's own long double where a test compares the two.
//
// This header and portable_mapping.cpp depend on nothing but <cstdint>:
// firmware can take the pair as it is.
#pragma once

#include <cstdint>

struct TPoint {
    int32_t X;
    int32_t Y;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A position in the raw square: one byte per axis.
struct TBytePoint {
    uint8_t X;
    uint8_t Y;
    friend bool operator==(const TBytePoint&, const TBytePoint&) = default;
};

// Every set of corners is in this order; it is also the order of grabbing.
enum TCorner : int { CornerLO, CornerRO, CornerRU, CornerLU };
constexpr int CornerCount = 4;

// A value of the x87 80-bit format: sign, 15-bit exponent, 64-bit
// significand with an explicit integer bit. Every operation gives the bits
// the x87 gives at 64-bit precision with rounding to nearest even and all
// exceptions masked: overflow to infinity, gradual underflow, the x87's
// choice among NaN operands, its "indefinite" NaN for invalid operations,
// and its signed zeros.
class TExtended {
public:
    // +0.
    constexpr TExtended() = default;

    // The raw encoding, as the x87 stores it. Only the encodings the x87's
    // own operations produce are accepted: no unnormals, pseudo-denormals,
    // pseudo-infinities or pseudo-NaNs.
    static constexpr TExtended FromBits(uint16_t SignExponent, uint64_t Significand)
    {
        TExtended Value;
        Value.FSignExponent = SignExponent;
        Value.FSignificand = Significand;
        return Value;
    }
    uint16_t SignExponent() const { return FSignExponent; }
    uint64_t Significand() const { return FSignificand; }

    // Exact, as the x87's integer loads.
    static TExtended FromInt32(int32_t Value);
    static TExtended FromInt64(int64_t Value);
    // Exact for every float given by its IEEE bits; a signalling NaN comes
    // back quiet, as from the x87's load.
    static TExtended FromSingleBits(uint32_t Bits);

    // The IEEE bits of the nearest float (ties to even), as the x87's store
    // of a float: too large gives infinity, too small a denormal or zero.
    uint32_t ToSingleBits() const;

    // Toward zero; NaN, infinity and anything outside the 64-bit range give
    // the x87's integer indefinite, INT64_MIN.
    int64_t TruncateToInt64() const;

    friend TExtended operator+(TExtended A, TExtended B);
    friend TExtended operator-(TExtended A, TExtended B);
    friend TExtended operator*(TExtended A, TExtended B);
    friend TExtended operator/(TExtended A, TExtended B);
    // False when either side is NaN; -0 >= +0.
    friend bool operator>=(TExtended A, TExtended B);

private:
    uint64_t FSignificand = 0;
    uint16_t FSignExponent = 0;
};

// The two roundings of the mapping, as free functions so that the formulas
// below read the same for every number type:
// - the value rounded to a float, the only value a named intermediate keeps
//   (held again in TExtended, which is exact);
TExtended StoreSingle(TExtended Value);
// - toward zero through 64 bits, keeping the low 32 bits: what the x87's
//   64-bit truncating store leaves in the low half.
int32_t TruncateToInt32(TExtended Value);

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

// The dot product in wrapping 32-bit integers, then stored as a float.
template <class TNumber>
TNumber Dot(TPoint A, TPoint B)
{
    const uint32_t Sum = static_cast<uint32_t>(A.X) * static_cast<uint32_t>(B.X) +
                         static_cast<uint32_t>(A.Y) * static_cast<uint32_t>(B.Y);
    return StoreSingle(TNumber::FromInt32(static_cast<int32_t>(Sum)));
}

// The squares of 32-bit differences and their sum are exact in 64
// significand bits; only the stored sum is rounded.
template <class TNumber>
TNumber SquaredLength(TPoint A)
{
    const TNumber X = TNumber::FromInt32(A.X);
    const TNumber Y = TNumber::FromInt32(A.Y);
    return StoreSingle(X * X + Y * Y);
}

// Weights (Diagonal, Edge) with Diagonal * e1 + Edge * e2 = p, from the
// normal equations; each named value is stored as a float.
template <class TNumber>
struct TTriangleWeights {
    TNumber Diagonal;
    TNumber Edge;
};

template <class TNumber>
TTriangleWeights<TNumber> SolveTriangle(TPoint e1, TPoint e2, TPoint p)
{
    const TNumber a11 = SquaredLength<TNumber>(e1);
    const TNumber a12 = Dot<TNumber>(e1, e2);
    const TNumber b1 = Dot<TNumber>(e1, p);
    const TNumber a22 = SquaredLength<TNumber>(e2);
    const TNumber b2 = Dot<TNumber>(e2, p);
    // The determinant stays extended; only its reciprocal is stored.
    const TNumber k = StoreSingle(TNumber::FromInt32(1) / (a11 * a22 - a12 * a12));
    return {StoreSingle((a22 * b1 - a12 * b2) * k), StoreSingle((a11 * b2 - a12 * b1) * k)};
}

// Origin + Diagonal * DiagonalDelta + Edge * EdgeDelta, added in that order
// after the first product; the deltas wrap as 32-bit integers.
template <class TNumber>
int32_t Affine(int32_t Origin, int32_t DiagonalEnd, int32_t EdgeEnd, const TTriangleWeights<TNumber>& Weights)
{
    return TruncateToInt32(TNumber::FromInt32(WrappingSub(DiagonalEnd, Origin)) * Weights.Diagonal +
                           TNumber::FromInt32(Origin) +
                           TNumber::FromInt32(WrappingSub(EdgeEnd, Origin)) * Weights.Edge);
}

}  // namespace MappingDetail

// Bilinear interpolation between the four target corners (corner order).
template <class TNumber>
TPoint BilinearPoint(const TPoint* TargetCorners, TBytePoint Probe)
{
    const TNumber One = TNumber::FromInt32(1);
    const TNumber Full = TNumber::FromInt32(255);
    const TNumber s = StoreSingle(TNumber::FromInt32(Probe.X) / Full);
    const TNumber t = StoreSingle(TNumber::FromInt32(Probe.Y) / Full);

    // The weight products stay extended.
    const TNumber WeightLO = (One - s) * (One - t);
    const TNumber WeightLU = (One - s) * t;
    const TNumber WeightRO = s * (One - t);
    const TNumber WeightRU = s * t;

    const TPoint& LO = TargetCorners[CornerLO];
    const TPoint& RO = TargetCorners[CornerRO];
    const TPoint& RU = TargetCorners[CornerRU];
    const TPoint& LU = TargetCorners[CornerLU];
    auto Wide = [](int32_t Value) { return TNumber::FromInt32(Value); };
    return {
        TruncateToInt32(WeightLO * Wide(LO.X) + WeightLU * Wide(LU.X) + WeightRO * Wide(RO.X) + WeightRU * Wide(RU.X)),
        TruncateToInt32(WeightLO * Wide(LO.Y) + WeightLU * Wide(LU.Y) + WeightRO * Wide(RO.Y) + WeightRU * Wide(RU.Y)),
    };
}

// Barycentric coordinates over the triangles (LO, RO, RU) and (LO, RU, LU)
// of the source corners, carried onto the same triangles of the target.
template <class TNumber>
TPoint BarycentricPoint(const TPoint* SourceCorners, const TPoint* TargetCorners, TBytePoint Probe)
{
    using namespace MappingDetail;
    const TPoint S0 = SourceCorners[CornerLO];
    const TPoint e1 = Difference(SourceCorners[CornerRU], S0);
    const TPoint e2 = Difference(SourceCorners[CornerRO], S0);
    const TPoint e3 = Difference(SourceCorners[CornerLU], S0);
    const TPoint p = Difference({Probe.X, Probe.Y}, S0);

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
    return {Affine(LO.X, RU.X, Edge.X, W), Affine(LO.Y, RU.Y, Edge.Y, W)};
}

// Compiled once, with TExtended's arithmetic in sight of the formulas.
extern template TPoint BilinearPoint<TExtended>(const TPoint*, TBytePoint);
extern template TPoint BarycentricPoint<TExtended>(const TPoint*, const TPoint*, TBytePoint);
