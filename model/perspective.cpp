#include "perspective.h"

// Sizes, for source corners within 0..32767 and targets within +-2^24: the
// square's map onto the targets has entries below 2^77; the adjugate of its
// map onto the source corners, below 2^97 (its last column) and 2^81 (the
// others); their product, below 2^174; a point's numerators and divisor,
// below 2^176. 192 bits hold every value with room to spare.

namespace Eckenrichter {

namespace {

constexpr int64_t TargetLimit = int64_t{1} << 24;
constexpr int32_t OutOfRange = INT32_MIN;
// The other two rows or columns of each, in cyclic order.
constexpr int Next[3] = {1, 2, 0};
constexpr int After[3] = {2, 0, 1};

TWideInteger Wide(int64_t Value)
{
    return TWideInteger::FromInt64(Value);
}

// The unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) carried onto
// the quadrilateral's LO, RO, RU, LU, the map's fractions multiplied out by
// their common denominator: the classic solution for four points. Rows x,
// y and the divisor, columns the coefficients of the square's (s, t, 1):
//   (x1 - x0) D + G x1   (x3 - x0) D + H x3   x0 D
//   (y1 - y0) D + G y1   (y3 - y0) D + H y3   y0 D
//   G                    H                    D
// Each entry is formed when it is asked for: the whole matrix, and the
// adjugate beside it, would take hundreds of bytes of stack while the map
// is prepared, which small cores pay for.
class TSquareMap {
public:
    // Out of line: its 64-bit values would stay on the caller's stack.
    [[gnu::noinline]] explicit TSquareMap(const TPoint* Corners) : FCorners(Corners)
    {
        // Within 2^26, for corners within +-2^24: exact in 32 bits.
        int32_t D1[2], D2[2], S[2];
        for (int Axis = 0; Axis < 2; ++Axis) {
            int32_t TPoint::*const P = Axis == 0 ? &TPoint::X : &TPoint::Y;
            D1[Axis] = Corners[CornerRO].*P - Corners[CornerRU].*P;
            D2[Axis] = Corners[CornerLU].*P - Corners[CornerRU].*P;
            S[Axis] = Corners[CornerLO].*P - Corners[CornerRO].*P + Corners[CornerRU].*P - Corners[CornerLU].*P;
        }
        // Below 2^51, 2^52 and 2^52.
        FDenominator = int64_t{D1[0]} * D2[1] - int64_t{D2[0]} * D1[1];
        FWeights[0] = int64_t{S[0]} * D2[1] - int64_t{D2[0]} * S[1];
        FWeights[1] = int64_t{D1[0]} * S[1] - int64_t{S[0]} * D1[1];
    }

    // The entry as Span D + Weight Corner; below 2^77 for corners within
    // +-2^24, and below 2^49 for corners within 0..32767.
    void Terms(int Row, int Column, int64_t& Span, int64_t& Weight, int64_t& Corner) const
    {
        if (Row == 2) {
            Span = Column == 2;
            Weight = Column == 2 ? 0 : FWeights[Column];
            Corner = 1;
            return;
        }
        int32_t TPoint::*const Axis = Row == 0 ? &TPoint::X : &TPoint::Y;
        const int64_t Origin = FCorners[CornerLO].*Axis;
        Corner = Column == 2 ? 0 : FCorners[Column == 0 ? CornerRO : CornerLU].*Axis;
        Span = Column == 2 ? Origin : Corner - Origin;
        Weight = Column == 2 ? 0 : FWeights[Column];
    }

    int64_t Denominator() const { return FDenominator; }

private:
    const TPoint* FCorners;
    int64_t FDenominator;
    int64_t FWeights[2];
};

// An entry of the square's map onto the source corners, exact in 64 bits.
int64_t SmallEntry(const TSquareMap& Map, int Row, int Column)
{
    int64_t Span = 0, Weight = 0, Corner = 0;
    Map.Terms(Row, Column, Span, Weight, Corner);
    return Span * Map.Denominator() + Weight * Corner;
}

// The map's entry (Row, Column): row Row of the target map times column
// Column of the source map's adjugate, the inverse up to a factor that
// numerators and divisor share, into Limbs. The source map's entries lie
// below 2^49, and their products are exact.
[[gnu::noinline]] void MapEntry(const TSquareMap& FromSource, const TSquareMap& ToTarget, int Row, int Column,
                                uint32_t* Limbs)
{
    const int R1 = Next[Column], R2 = After[Column];
    TWideInteger Entry = Wide(0);
    for (int Inner = 0; Inner < 3; ++Inner) {
        const int C1 = Next[Inner], C2 = After[Inner];
        TWideInteger Adjugate = Wide(0);
        Adjugate.AddProduct(SmallEntry(FromSource, R1, C1), SmallEntry(FromSource, R2, C2));
        Adjugate.AddProduct(-SmallEntry(FromSource, R1, C2), SmallEntry(FromSource, R2, C1));
        int64_t Span = 0, Weight = 0, Corner = 0;
        ToTarget.Terms(Row, Inner, Span, Weight, Corner);
        TWideInteger Target = Wide(0);
        Target.AddProduct(Span, ToTarget.Denominator());
        Target.AddProduct(Weight, Corner);
        Entry.AddProduct(Target, Adjugate);
    }
    for (int Limb = 0; Limb < TWideInteger::Limbs; ++Limb)
        Limbs[Limb] = Entry.Limb(Limb);
}

// Numerator / Divisor, truncated or rounded, for a numerator below 2^191
// and a divisor below 2^159 in magnitude. Out of line: its wide values take
// stack only while it runs.
[[gnu::noinline]] int32_t Quotient(const TWideInteger& Numerator, const TWideInteger& Divisor, TRounding Rounding)
{
    if (Divisor.IsZero())
        return OutOfRange;
    const bool Negative = Numerator.IsNegative() != Divisor.IsNegative();
    const TWideInteger N = Numerator.IsNegative() ? -Numerator : Numerator;
    const TWideInteger D = Divisor.IsNegative() ? -Divisor : Divisor;
    // A quotient of 2^32 or more lies outside the 32-bit range either way.
    if (!(N < D.ShiftedLimbs(1)))
        return OutOfRange;
    // The quotient from the divisor's top 32 bits and the numerator's bits
    // above them: at most 2 too large (Knuth's algorithm D), then made exact
    // by the remainder.
    const int32_t DivisorBits = D.BitLength();
    const int32_t Low = DivisorBits > 32 ? DivisorBits - 32 : 0;
    const int32_t Scale = DivisorBits > 32 ? 0 : 32 - DivisorBits;
    const uint32_t DivisorTop = static_cast<uint32_t>(D.BitsFrom(Low) << Scale);
    const uint64_t NumeratorTop = N.BitsFrom(Low) << Scale;
    uint64_t Estimate = NumeratorTop >> 32 >= DivisorTop ? 0xFFFFFFFF
                                                         : ExtendedDetail::DivideBy32(NumeratorTop, DivisorTop);
    TWideInteger Rest = N - D * static_cast<uint32_t>(Estimate);
    while (Rest.IsNegative()) {
        Rest = Rest + D;
        --Estimate;
    }
    if (Rounding == RoundToNearest) {
        const TWideInteger Twice = Rest + Rest;
        Estimate += D < Twice || (!(Twice < D) && (Estimate & 1) != 0);
    }
    const uint64_t Limit = Negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (Estimate > Limit)
        return OutOfRange;
    return static_cast<int32_t>(Negative ? 0 - static_cast<uint32_t>(Estimate) : static_cast<uint32_t>(Estimate));
}

}  // namespace

TSourceCheck CheckPerspectiveTargets(const TPoint* TargetCorners)
{
    for (int32_t Corner = 0; Corner < CornerCount; ++Corner) {
        const TPoint P = TargetCorners[Corner];
        if (P.X < -TargetLimit || P.X > TargetLimit || P.Y < -TargetLimit || P.Y > TargetLimit)
            return {ECKENRICHTER_TARGET_OUT_OF_RANGE, Corner};
    }
    // Each corner with its two neighbours: every three of the four. Within
    // +-2^24 the cross products are exact in 64 bits.
    for (int32_t Corner = 0; Corner < CornerCount; ++Corner) {
        const TPoint Previous = TargetCorners[(Corner + CornerCount - 1) % CornerCount];
        const TPoint Here = TargetCorners[Corner];
        const TPoint Next = TargetCorners[(Corner + 1) % CornerCount];
        const int64_t Turn = (int64_t{Here.X} - Previous.X) * (int64_t{Next.Y} - Here.Y) -
                             (int64_t{Here.Y} - Previous.Y) * (int64_t{Next.X} - Here.X);
        if (Turn == 0)
            return {ECKENRICHTER_TARGET_ON_ONE_LINE, Corner};
    }
    return {ECKENRICHTER_USABLE, ECKENRICHTER_NO_CORNER};
}

// From the source corners to the square, then onto the targets.
void PrepareProjectiveMap(const TPoint* SourceCorners, const TPoint* TargetCorners, TProjectiveMap& Map)
{
    const TSquareMap FromSource(SourceCorners);
    const TSquareMap ToTarget(TargetCorners);
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            MapEntry(FromSource, ToTarget, Row, Column, Map[Row][Column]);
}

namespace {

// A row of the map at (U, V): Row[0] U + Row[1] V + Row[2].
TWideInteger RowAt(const uint32_t (*Row)[TWideInteger::Limbs], int32_t U, int32_t V)
{
    return MultiplyAddSmall(MultiplyAddSmall(TWideInteger::FromLimbs(Row[2]), TWideInteger::FromLimbs(Row[0]),
                                             static_cast<uint32_t>(U)),
                            TWideInteger::FromLimbs(Row[1]), static_cast<uint32_t>(V));
}

}  // namespace

TPoint ProjectivePoint(const TProjectiveMap& Map, int32_t U, int32_t V, TRounding Rounding)
{
    const TWideInteger Divisor = RowAt(Map[2], U, V);
    const int32_t X = Quotient(RowAt(Map[0], U, V), Divisor, Rounding);
    return {X, Quotient(RowAt(Map[1], U, V), Divisor, Rounding)};
}

int32_t ProjectiveAxis(const TProjectiveMap& Map, int Axis, int32_t U, int32_t V, TRounding Rounding)
{
    return Quotient(RowAt(Map[Axis], U, V), RowAt(Map[2], U, V), Rounding);
}

}  // namespace Eckenrichter
