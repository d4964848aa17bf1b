// The barycentric method, prepared: the reference's squared lengths, dot
// products and reciprocal determinants, which depend on the source corners
// alone, and each point's sum in fixed point.
//
// The sum is one of products of stored floats and integers, evaluated in
// extended precision and then truncated or rounded. Here the floats are
// formed exactly (stored_single), and the sum is evaluated once more in
// fixed point with 31 fraction bits, in 64-bit integers that wrap. Where
// both products lie below 2^29 (checked on every call), the reference's two
// sums, below 2^31 + 2^30 each, move it by less than 2^-31; the fixed point
// floors two terms: less than 2 * 2^-31. So wherever the fixed-point value
// lies farther than Margin from every value at which the result changes,
// the reference gives the same result. Nearer, the reference itself is
// asked, with the same stored floats.
#define ECKENRICHTER_C_IMPLEMENTATION
#include "fixed_point.h"
#include "prepared_correction.h"
#include "stored_single.h"

namespace Eckenrichter {

namespace {

using namespace PreparedDetail;

constexpr uint32_t Margin = FixedOne >> 27;  // 2^-27, more than twice the largest difference
// Spans[Axis][] of the target corners, the deltas from LO.
enum { DiagonalSpan, EdgeSpanA, EdgeSpanB };

// Dot products of source vectors: within 2 * 32767^2, exact in 32 bits.
int32_t Dot(TPoint A, TPoint B)
{
    return A.X * B.X + A.Y * B.Y;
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

// One axis of the sum in fixed point: Origin + Diagonal DiagonalSpan + Edge
// EdgeSpan. A float times a 32-bit integer is exact: 56 bits. Out of line,
// as are the functions below: a caller then holds the stack of only one of
// them at a time, the reference's included.
[[gnu::noinline]] bool FixedAffine(int32_t Origin, int64_t DiagonalSpan, int64_t EdgeSpan, TSingle Diagonal,
                                   TSingle Edge, TRounding Rounding, int32_t& Result)
{
    uint64_t Sum = static_cast<uint64_t>(int64_t{Origin}) << FractionBits;
    // A loop, unrolled where the build is not for size.
    const int64_t Spans[2] = {DiagonalSpan, EdgeSpan};
    const TSingle Weights[2] = {Diagonal, Edge};
#ifndef __OPTIMIZE_SIZE__
#pragma GCC unroll 2
#endif
    for (int Term = 0; Term < 2; ++Term) {
        const int64_t Product = Spans[Term] * Weights[Term].Significand;
        if (!BelowTermLimit(Product, Weights[Term].Exponent))
            return false;
        Sum += Fixed(Product, Weights[Term].Exponent);
    }
    return Decide(Sum, Margin, Rounding, Result);
}

// Span times the float Weight, as the reference's number type holds it:
// exactly, as the product of an integer below 2^32 and a float has at most
// 56 bits, and its exponent lies far inside the type's range.
TFiniteExtended ExactProduct(int64_t Span, TSingle Weight)
{
    return TFiniteExtended(ToExtended(Span * Weight.Significand, Weight.Exponent));
}

// The reference's last steps (Affine), from the same stored floats: its
// products are exact, so they are formed without its multiplication, and
// only its two sums round. Where it forms -0 from a zero span and a
// negative weight, this forms +0: a sum with a zero keeps the other term,
// and neither sum is -0 (Origin's 0 is +0), so the result is the same.
// Every value is finite: the weights are floats, BarycentricAt has set an
// infinite reciprocal apart, and products and sums lie below 2^161.
[[gnu::noinline]] int32_t ReferenceAffine(int32_t Origin, int64_t DiagonalSpan, int64_t EdgeSpan, TSingle Diagonal,
                                          TSingle Edge, TRounding Rounding)
{
    return MappingDetail::ToInteger(
        ExactProduct(DiagonalSpan, Diagonal) + TFiniteExtended::FromInt32(Origin) + ExactProduct(EdgeSpan, Edge),
        Rounding);
}

[[gnu::noinline]] TPoint BarycentricAt(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    const auto& Prepared = Correction.Prepared.Barycentric;
    const TPoint p{U - Prepared.Origin.X, V - Prepared.Origin.Y};
    const int64_t a11 = Prepared.Lengths[0];
    const int64_t b1 = StoredInteger(Dot(Prepared.Edges[0], p));
    const int64_t b2 = StoredInteger(Dot(Prepared.Edges[1], p));
    // The reference solves both triangles and takes A where its edge weight,
    // the numerator times the reciprocal, is not negative: 0 counts, even
    // as -0, and the sign is the product's, which rounding keeps. An
    // infinite reciprocal makes a zero numerator's weight NaN instead.
    const int64_t EdgeNumeratorA = a11 * b2 - Prepared.Dots[0] * b1;
    const int32_t ReciprocalA = Prepared.ReciprocalSignificands[0];
    const bool InA = ReciprocalA == 0 ? EdgeNumeratorA > 0
                                      : EdgeNumeratorA == 0 || (EdgeNumeratorA > 0) == (ReciprocalA > 0);
    const int Triangle = InA ? 0 : 1;
    const TSingle Reciprocal{Prepared.ReciprocalSignificands[Triangle], Prepared.ReciprocalExponents[Triangle]};
    // Infinite weights make every sum infinite or NaN, which ends as the
    // integer indefinite, whose low half is 0.
    if (Reciprocal.Significand == 0)
        return {0, 0};
    const int64_t d2 = Triangle == 0 ? b2 : StoredInteger(Dot(Prepared.Edges[2], p));
    const int64_t c12 = Prepared.Dots[Triangle];
    const int64_t c22 = Prepared.Lengths[1 + Triangle];
    const TSingle Diagonal = StoredProduct(c22 * b1 - c12 * d2, Reciprocal);
    const TSingle Edge = StoredProduct(Triangle == 0 ? EdgeNumeratorA : a11 * d2 - c12 * b1, Reciprocal);

    const TRounding Rounding = static_cast<TRounding>(Correction.Setup.Rounding);
    const TPoint* Target = Correction.Setup.TargetCorners;
    TPoint Result;
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int32_t Origin = Target[CornerLO].*Axes[Axis];
        const int64_t* Spans = Prepared.Spans[Axis];
        if (!FixedAffine(Origin, Spans[DiagonalSpan], Spans[EdgeSpanA + Triangle], Diagonal, Edge, Rounding,
                         Result.*Axes[Axis]))
            Result.*Axes[Axis] =
                ReferenceAffine(Origin, Spans[DiagonalSpan], Spans[EdgeSpanA + Triangle], Diagonal, Edge, Rounding);
    }
    return Result;
}

}  // namespace

}  // namespace Eckenrichter

using namespace Eckenrichter;
using namespace Eckenrichter::PreparedDetail;

TEckenrichterSourceCheck EckenrichterPrepareBarycentric(const TEckenrichterSetup* Setup,
                                                        TEckenrichterCorrection* Correction)
{
    using MappingDetail::Difference;
    using MappingDetail::WrappingSub;
    const TSourceCheck Check = AcceptSetup(Setup, ECKENRICHTER_BARYCENTRIC, Correction);
    if (Check.Fault != ECKENRICHTER_USABLE)
        return Check;
    auto& Prepared = Correction->Prepared.Barycentric;
    const TPoint* Source = Setup->SourceCorners;
    const TPoint* Target = Setup->TargetCorners;
    const TPoint Origin = Source[CornerLO];
    const TPoint Edges[3] = {Difference(Source[CornerRU], Origin), Difference(Source[CornerRO], Origin),
                             Difference(Source[CornerLU], Origin)};
    Prepared.Origin = Origin;
    for (int Edge = 0; Edge < 3; ++Edge) {
        Prepared.Edges[Edge] = Edges[Edge];
        Prepared.Lengths[Edge] = static_cast<int32_t>(StoredInteger(Dot(Edges[Edge], Edges[Edge])));
    }
    for (int Triangle = 0; Triangle < 2; ++Triangle) {
        const int64_t EdgeDot = StoredInteger(Dot(Edges[0], Edges[1 + Triangle]));
        Prepared.Dots[Triangle] = static_cast<int32_t>(EdgeDot);
        // Products of integers below 2^31 and their difference: exact in
        // the reference's 64 bits too. The rounding of the stored floats
        // can make it 0 or negative for a thin triangle; 0 has no float
        // reciprocal, and 0 stands for its infinity here.
        const int64_t Determinant = int64_t{Prepared.Lengths[0]} * Prepared.Lengths[1 + Triangle] - EdgeDot * EdgeDot;
        const TSingle Reciprocal = Determinant == 0 ? TSingle{0, 0} : StoredReciprocal(Determinant);
        Prepared.ReciprocalSignificands[Triangle] = Reciprocal.Significand;
        Prepared.ReciprocalExponents[Triangle] = Reciprocal.Exponent;
    }
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int32_t LO = Target[CornerLO].*Axes[Axis];
        Prepared.Spans[Axis][DiagonalSpan] = WrappingSub(Target[CornerRU].*Axes[Axis], LO);
        Prepared.Spans[Axis][EdgeSpanA] = WrappingSub(Target[CornerRO].*Axes[Axis], LO);
        Prepared.Spans[Axis][EdgeSpanB] = WrappingSub(Target[CornerLU].*Axes[Axis], LO);
    }
    Correction->Path = PathBarycentric;
    return Check;
}

TEckenrichterPoint EckenrichterCorrectBarycentric(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    if (Correction == nullptr || Correction->Path != PathBarycentric)
        return FaultyPoint;
    const int32_t Last = Correction->Setup.RawSize - 1;
    return BarycentricAt(*Correction, Clamp(U, Last), Clamp(V, Last));
}
