#include "prepared_correction.h"

#include "perspective.h"
#include "stored_single.h"

// Both methods end in a sum of products of stored floats and integers,
// evaluated in extended precision and then truncated or rounded. Here the
// floats are formed exactly (stored_single), and the sum is evaluated once
// more in fixed point with 31 fraction bits, in 64-bit integers that wrap.
// The two differ by less than 2^-28:
// - bilinear: the reference rounds its four weights, four products and three
//   sums to 64 bits, each by at most 2^-64 of its size; the weights are
//   positive and add up to 1, so every product and sum lies within the
//   largest target coordinate, 2^31, and all of them together move the sum
//   by less than 6 * 2^-33. The fixed point floors three terms: less than
//   3 * 2^-31.
// - barycentric: where both products lie below 2^29 (checked on every
//   call), the reference's two sums, below 2^31 + 2^30 each, move it by less
//   than 2^-31; the fixed point floors two terms: less than 2 * 2^-31.
// So wherever the fixed-point value lies farther than Margin from every
// value at which the result changes, the reference gives the same result.
// Nearer, the reference itself is asked, with the same stored floats.

namespace Eckenrichter {

namespace {

enum TPath : int32_t {
    // Also what a correction that was never prepared holds: zero.
    PathFaulty = 0,
    PathBilinear,
    PathBarycentric,
    PathPerspective,
};

constexpr int32_t FractionBits = 31;
constexpr uint64_t One = uint64_t{1} << FractionBits;
constexpr uint64_t Margin = One >> 27;  // 2^-27, twice the largest difference
constexpr int32_t TPoint::*Axes[] = {&TPoint::X, &TPoint::Y};
// Spans[Axis][] of the barycentric method, the deltas from LO.
enum { DiagonalSpan, EdgeSpanA, EdgeSpanB };

// Value / 2^Shift, rounded down; without relying on how >> treats negative
// numbers.
int64_t FloorShift(int64_t Value, int32_t Shift)
{
    if (Shift >= 63)
        return Value < 0 ? -1 : 0;
    return Value < 0 ? ~(~Value >> Shift) : Value >> Shift;
}

// Product * 2^Exponent in the fixed point, rounded down, modulo 2^64. The
// caller keeps the left shift of a product other than 0 below 64.
uint64_t Fixed(int64_t Product, int32_t Exponent)
{
    if (Product == 0)
        return 0;
    const int32_t Shift = Exponent + FractionBits;
    if (Shift >= 0)
        return static_cast<uint64_t>(Product) << Shift;
    return static_cast<uint64_t>(FloorShift(Product, -Shift));
}

// Weight * Span * 2^Exponent in the fixed point, rounded down, modulo 2^64,
// for Weight <= 2^48 and an exponent that shifts right by 1 to 63.
uint64_t FixedWide(uint64_t Weight, int64_t Span, int32_t Exponent)
{
    const int32_t Shift = -(Exponent + FractionBits);
    constexpr int64_t Narrow = int64_t{1} << 15;
    // The common case: a span that keeps the product within 63 bits.
    if (Span > -Narrow && Span < Narrow)
        return static_cast<uint64_t>(FloorShift(static_cast<int64_t>(Weight) * Span, Shift));
    uint64_t High = 0, Low = 0;
    ExtendedDetail::MultiplyWide(Weight, Span < 0 ? 0 - static_cast<uint64_t>(Span) : static_cast<uint64_t>(Span),
                                 High, Low);
    const uint64_t Quotient = Low >> Shift | High << (64 - Shift);
    if (Span >= 0)
        return Quotient;
    // Rounded down, a negative value's magnitude rounds up.
    return 0 - Quotient - static_cast<uint64_t>((Low << (64 - Shift)) != 0);
}

// The result for the fixed-point sum Value, or false where it lies within
// Margin of a value at which the result changes: the integers but 0 when
// truncating, the halves when rounding to nearest.
bool Decide(uint64_t Value, TRounding Rounding, int32_t& Result)
{
    const int64_t Floor = FloorShift(static_cast<int64_t>(Value), FractionBits);
    const uint64_t Fraction = Value & (One - 1);
    int64_t Integer = Floor;
    if (Rounding == RoundToNearest) {
        constexpr uint64_t Half = One / 2;
        if (Fraction + Margin >= Half && Fraction <= Half + Margin)
            return false;
        Integer += Fraction > Half;
    } else {
        if ((Fraction <= Margin && Floor != 0) || (Fraction >= One - Margin && Floor != -1))
            return false;
        // Toward zero: a negative value with a fraction rounds up.
        Integer += Floor < 0 && Fraction != 0;
    }
    Result = static_cast<int32_t>(static_cast<uint32_t>(Integer));
    return true;
}

int32_t Clamp(int32_t Value, int32_t Last)
{
    return Value < 0 ? 0 : Value > Last ? Last : Value;
}

// Dot products of source vectors: within 2 * 32767^2, exact in 32 bits.
int32_t Dot(TPoint A, TPoint B)
{
    return A.X * B.X + A.Y * B.Y;
}

// (0, 0), (Last, 0), (Last, Last), (0, Last).
bool IsRawSquare(const TPoint* Corners, int32_t Last)
{
    return Corners[CornerLO].X == 0 && Corners[CornerLO].Y == 0 && Corners[CornerRO].X == Last &&
           Corners[CornerRO].Y == 0 && Corners[CornerRU].X == Last && Corners[CornerRU].Y == Last &&
           Corners[CornerLU].X == 0 && Corners[CornerLU].Y == Last;
}

TSourceCheck CheckSetup(const TEckenrichterSetup& Setup)
{
    if (Setup.Method != ECKENRICHTER_BILINEAR && Setup.Method != ECKENRICHTER_BARYCENTRIC &&
        Setup.Method != ECKENRICHTER_PERSPECTIVE)
        return {ECKENRICHTER_UNKNOWN_METHOD, ECKENRICHTER_NO_CORNER};
    if (Setup.Rounding != ECKENRICHTER_TRUNCATE && Setup.Rounding != ECKENRICHTER_NEAREST)
        return {ECKENRICHTER_UNKNOWN_ROUNDING, ECKENRICHTER_NO_CORNER};
    if (Setup.RawSize < ECKENRICHTER_RAW_SIZE_MIN || Setup.RawSize > ECKENRICHTER_RAW_SIZE_MAX)
        return {ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, ECKENRICHTER_NO_CORNER};
    const TSourceCheck Check = CheckSourceCorners(Setup.SourceCorners, Setup.RawSize);
    if (Check.Fault != ECKENRICHTER_USABLE)
        return Check;
    if (Setup.Method == ECKENRICHTER_BILINEAR && !IsRawSquare(Setup.SourceCorners, Setup.RawSize - 1))
        return {ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE, ECKENRICHTER_NO_CORNER};
    if (Setup.Method == ECKENRICHTER_PERSPECTIVE)
        return CheckPerspectiveTargets(Setup.TargetCorners);
    return Check;
}

void PrepareBilinear(TEckenrichterCorrection& Correction)
{
    const TPoint* Target = Correction.Setup.TargetCorners;
    Correction.Path = PathBilinear;
    const TDivisor Full = MakeDivisor(static_cast<uint32_t>(Correction.Setup.RawSize - 1));
    Correction.Full = static_cast<int32_t>(Full.Value);
    Correction.FullBits = Full.Bits;
    Correction.FullReciprocal = Full.Reciprocal;
    // The weights of LO, RO, RU, LU are (1-s)(1-t), s(1-t), st, (1-s)t: their
    // sum is LO + s (RO-LO) + t (LU-LO) + st (LO-RO+RU-LU), exactly.
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int64_t LO = Target[CornerLO].*Axes[Axis];
        const int64_t RO = Target[CornerRO].*Axes[Axis];
        const int64_t RU = Target[CornerRU].*Axes[Axis];
        const int64_t LU = Target[CornerLU].*Axes[Axis];
        Correction.Spans[Axis][0] = RO - LO;
        Correction.Spans[Axis][1] = LU - LO;
        Correction.Spans[Axis][2] = LO - RO + RU - LU;
    }
}

// The reference's squared lengths, dot products and reciprocal determinants,
// which depend on the source corners alone.
void PrepareBarycentric(TEckenrichterCorrection& Correction)
{
    using MappingDetail::Difference;
    using MappingDetail::WrappingSub;
    const TPoint* Source = Correction.Setup.SourceCorners;
    const TPoint* Target = Correction.Setup.TargetCorners;
    const TPoint Origin = Source[CornerLO];
    const TPoint Edges[3] = {Difference(Source[CornerRU], Origin), Difference(Source[CornerRO], Origin),
                             Difference(Source[CornerLU], Origin)};
    Correction.Origin = Origin;
    for (int Edge = 0; Edge < 3; ++Edge) {
        Correction.Edges[Edge] = Edges[Edge];
        Correction.Lengths[Edge] = static_cast<int32_t>(StoredInteger(Dot(Edges[Edge], Edges[Edge])));
    }
    Correction.Path = PathBarycentric;
    for (int Triangle = 0; Triangle < 2; ++Triangle) {
        const int64_t EdgeDot = StoredInteger(Dot(Edges[0], Edges[1 + Triangle]));
        Correction.Dots[Triangle] = static_cast<int32_t>(EdgeDot);
        // Products of integers below 2^31 and their difference: exact in
        // the reference's 64 bits too. The rounding of the stored floats
        // can make it 0 or negative for a thin triangle; 0 has no float
        // reciprocal, and 0 stands for its infinity here.
        const int64_t Determinant =
            int64_t{Correction.Lengths[0]} * Correction.Lengths[1 + Triangle] - EdgeDot * EdgeDot;
        const TSingle Reciprocal = Determinant == 0 ? TSingle{0, 0} : StoredReciprocal(Determinant);
        Correction.ReciprocalSignificands[Triangle] = Reciprocal.Significand;
        Correction.ReciprocalExponents[Triangle] = Reciprocal.Exponent;
    }
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int32_t LO = Target[CornerLO].*Axes[Axis];
        Correction.Spans[Axis][DiagonalSpan] = WrappingSub(Target[CornerRU].*Axes[Axis], LO);
        Correction.Spans[Axis][EdgeSpanA] = WrappingSub(Target[CornerRO].*Axes[Axis], LO);
        Correction.Spans[Axis][EdgeSpanB] = WrappingSub(Target[CornerLU].*Axes[Axis], LO);
    }
}

// One axis of bilinear's sum in fixed point: LO + s (RO-LO) + t (LU-LO) +
// st (LO-RO+RU-LU). s and t lie below 2 with 24 bits: the first two
// products have 58 bits and move at most 8 bits left. Out of line, as are
// the functions below: a caller then holds the stack of only one of them
// at a time, the reference's included.
[[gnu::noinline]] bool FixedBilinearAxis(int32_t Origin, const int64_t* Spans, TSingle s, TSingle t, uint64_t st,
                                         TRounding Rounding, int32_t& Result)
{
    uint64_t Sum = static_cast<uint64_t>(int64_t{Origin}) << FractionBits;
    Sum += Fixed(Spans[0] * s.Significand, s.Exponent);
    Sum += Fixed(Spans[1] * t.Significand, t.Exponent);
    if (st != 0)
        Sum += FixedWide(st, Spans[2], s.Exponent + t.Exponent);
    return Decide(Sum, Rounding, Result);
}

// Whether Product * 2^Exponent lies below 2^29, for |Product| <= 2^55.
bool BelowTermLimit(int64_t Product, int32_t Exponent)
{
    const int32_t Shift = Exponent + FractionBits;
    if (Shift <= 4)
        return true;
    if (Shift >= 60)
        return Product == 0;
    const uint64_t Magnitude = Product < 0 ? 0 - static_cast<uint64_t>(Product) : static_cast<uint64_t>(Product);
    return Magnitude < uint64_t{1} << (60 - Shift);
}

// One axis of barycentric's sum in fixed point: Origin + Diagonal
// DiagonalSpan + Edge EdgeSpan. A float times a 32-bit integer is exact: 56
// bits.
[[gnu::noinline]] bool FixedAffine(int32_t Origin, int64_t DiagonalSpan, int64_t EdgeSpan, TSingle Diagonal,
                                   TSingle Edge, TRounding Rounding, int32_t& Result)
{
    const int64_t DiagonalTerm = DiagonalSpan * Diagonal.Significand;
    const int64_t EdgeTerm = EdgeSpan * Edge.Significand;
    if (!BelowTermLimit(DiagonalTerm, Diagonal.Exponent) || !BelowTermLimit(EdgeTerm, Edge.Exponent))
        return false;
    const uint64_t Sum = (static_cast<uint64_t>(int64_t{Origin}) << FractionBits) +
                         Fixed(DiagonalTerm, Diagonal.Exponent) + Fixed(EdgeTerm, Edge.Exponent);
    return Decide(Sum, Rounding, Result);
}

// The reference's last steps, from the same stored floats.
[[gnu::noinline]] int32_t ReferenceBilinearAxis(TSingle s, TSingle t, const TPoint* TargetCorners,
                                                int32_t TPoint::*Axis, TRounding Rounding)
{
    return InterpolateAxis(BilinearWeights(ToExtended(s), ToExtended(t)), TargetCorners, Axis, Rounding);
}

[[gnu::noinline]] int32_t ReferenceAffine(int32_t Origin, int32_t DiagonalEnd, int32_t EdgeEnd, TSingle Diagonal,
                                          TSingle Edge, TRounding Rounding)
{
    return Affine(Origin, DiagonalEnd, EdgeEnd, TTriangleWeights<TExtended>{ToExtended(Diagonal), ToExtended(Edge)},
                  Rounding);
}

[[gnu::noinline]] TPoint CorrectBilinear(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    const TDivisor Full{static_cast<uint32_t>(Correction.Full), Correction.FullBits, Correction.FullReciprocal};
    const TSingle s = StoredQuotient(static_cast<uint32_t>(U), Full);
    const TSingle t = StoredQuotient(static_cast<uint32_t>(V), Full);
    // A float times a float is exact: 48 bits.
    const uint64_t st = static_cast<uint64_t>(s.Significand) * static_cast<uint32_t>(t.Significand);
    const TRounding Rounding = static_cast<TRounding>(Correction.Setup.Rounding);
    const TPoint* Target = Correction.Setup.TargetCorners;
    TPoint Result;
    for (int Axis = 0; Axis < 2; ++Axis)
        if (!FixedBilinearAxis(Target[CornerLO].*Axes[Axis], Correction.Spans[Axis], s, t, st, Rounding,
                               Result.*Axes[Axis]))
            Result.*Axes[Axis] = ReferenceBilinearAxis(s, t, Target, Axes[Axis], Rounding);
    return Result;
}

[[gnu::noinline]] TPoint CorrectBarycentric(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    const TPoint p{U - Correction.Origin.X, V - Correction.Origin.Y};
    const int64_t a11 = Correction.Lengths[0];
    const int64_t b1 = StoredInteger(Dot(Correction.Edges[0], p));
    const int64_t b2 = StoredInteger(Dot(Correction.Edges[1], p));
    // The reference solves both triangles and takes A where its edge weight,
    // the numerator times the reciprocal, is not negative: 0 counts, even
    // as -0, and the sign is the product's, which rounding keeps. An
    // infinite reciprocal makes a zero numerator's weight NaN instead.
    const int64_t EdgeNumeratorA = a11 * b2 - Correction.Dots[0] * b1;
    const int32_t ReciprocalA = Correction.ReciprocalSignificands[0];
    const bool InA = ReciprocalA == 0 ? EdgeNumeratorA > 0
                                      : EdgeNumeratorA == 0 || (EdgeNumeratorA > 0) == (ReciprocalA > 0);
    const int Triangle = InA ? 0 : 1;
    const TSingle Reciprocal{Correction.ReciprocalSignificands[Triangle], Correction.ReciprocalExponents[Triangle]};
    // Infinite weights make every sum infinite or NaN, which ends as the
    // integer indefinite, whose low half is 0.
    if (Reciprocal.Significand == 0)
        return {0, 0};
    const int64_t d2 = Triangle == 0 ? b2 : StoredInteger(Dot(Correction.Edges[2], p));
    const int64_t c12 = Correction.Dots[Triangle];
    const int64_t c22 = Correction.Lengths[1 + Triangle];
    const TSingle Diagonal = StoredProduct(c22 * b1 - c12 * d2, Reciprocal);
    const TSingle Edge = StoredProduct(Triangle == 0 ? EdgeNumeratorA : a11 * d2 - c12 * b1, Reciprocal);

    const TRounding Rounding = static_cast<TRounding>(Correction.Setup.Rounding);
    const TPoint* Target = Correction.Setup.TargetCorners;
    const TCorner EdgeCorner = Triangle == 0 ? CornerRO : CornerLU;
    TPoint Result;
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int32_t Origin = Target[CornerLO].*Axes[Axis];
        const int64_t* Spans = Correction.Spans[Axis];
        if (!FixedAffine(Origin, Spans[DiagonalSpan], Spans[EdgeSpanA + Triangle], Diagonal, Edge, Rounding,
                         Result.*Axes[Axis]))
            Result.*Axes[Axis] = ReferenceAffine(Origin, Target[CornerRU].*Axes[Axis], Target[EdgeCorner].*Axes[Axis],
                                                 Diagonal, Edge, Rounding);
    }
    return Result;
}

void PreparePerspective(TEckenrichterCorrection& Correction)
{
    PrepareProjectiveMap(Correction.Setup.SourceCorners, Correction.Setup.TargetCorners, Correction.Projective);
    Correction.Path = PathPerspective;
}

[[gnu::noinline]] TPoint CorrectPerspective(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    return ProjectivePoint(Correction.Projective, U, V, static_cast<TRounding>(Correction.Setup.Rounding));
}

}  // namespace

// Each path sets what it reads, member by member: a copy of the whole
// struct would call memcpy, which a bare core may not have.
TSourceCheck Prepare(const TEckenrichterSetup& Setup, TEckenrichterCorrection& Correction)
{
    Correction.Setup.Method = Setup.Method;
    Correction.Setup.Rounding = Setup.Rounding;
    Correction.Setup.RawSize = Setup.RawSize;
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        Correction.Setup.SourceCorners[Corner] = Setup.SourceCorners[Corner];
        Correction.Setup.TargetCorners[Corner] = Setup.TargetCorners[Corner];
    }
    const TSourceCheck Check = CheckSetup(Setup);
    Correction.Fault = Check.Fault;
    Correction.Path = PathFaulty;
    if (Check.Fault != ECKENRICHTER_USABLE)
        return Check;
    if (Setup.Method == ECKENRICHTER_BILINEAR)
        PrepareBilinear(Correction);
    else if (Setup.Method == ECKENRICHTER_BARYCENTRIC)
        PrepareBarycentric(Correction);
    else
        PreparePerspective(Correction);
    return Check;
}

TPoint Correct(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    // The raw size is read only where it passed the check.
    switch (Correction.Path) {
    case PathBilinear:
        return CorrectBilinear(Correction, Clamp(U, Correction.Full), Clamp(V, Correction.Full));
    case PathBarycentric: {
        const int32_t Last = Correction.Setup.RawSize - 1;
        return CorrectBarycentric(Correction, Clamp(U, Last), Clamp(V, Last));
    }
    case PathPerspective: {
        const int32_t Last = Correction.Setup.RawSize - 1;
        return CorrectPerspective(Correction, Clamp(U, Last), Clamp(V, Last));
    }
    default:
        return {ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT};
    }
}

}  // namespace Eckenrichter
