// The bilinear method, prepared: the spans of the target corners, and each
// point's sum in fixed point.
//
// The sum is one of products of stored floats and integers, evaluated in
// extended precision and then truncated or rounded. Here the floats are
// formed exactly (stored_single), and the sum is evaluated once more in
// fixed point with 31 fraction bits, in 64-bit integers that wrap. The two
// differ by less than 2^-28: the reference rounds its four weights, four
// products and three sums to 64 bits, each by at most 2^-64 of its size; the
// weights are positive and add up to 1, so every product and sum lies within
// the largest target coordinate, 2^31, and all of them together move the sum
// by less than 6 * 2^-33. The fixed point floors three terms: less than
// 3 * 2^-31. So wherever the fixed-point value lies farther than Margin from
// every value at which the result changes, the reference gives the same
// result. Nearer, the reference itself is asked, with the same stored floats.
#define ECKENRICHTER_C_IMPLEMENTATION
#include "fixed_point.h"
#include "prepared_correction.h"
#include "stored_single.h"
#include "wide_integer.h"

namespace Eckenrichter {

namespace {

using namespace PreparedDetail;

constexpr uint32_t Margin = FixedOne >> 27;  // 2^-27, twice the largest difference

// Weight * Span * 2^Exponent in the fixed point, rounded down, modulo 2^64,
// for Weight <= 2^48 and an exponent that shifts right by 1 to 63.
uint64_t FixedWide(uint64_t Weight, int64_t Span, int32_t Exponent)
{
    const int32_t Shift = -(Exponent + FractionBits);
    constexpr int64_t Narrow = int64_t{1} << 15;
    // The common case: a span that keeps the product within 63 bits.
    if (Span > -Narrow && Span < Narrow)
        return static_cast<uint64_t>(FloorShift(static_cast<int64_t>(Weight) * Span, Shift));
    const TWideInteger Product =
        TWideInteger::Product(Weight, Span < 0 ? 0 - static_cast<uint64_t>(Span) : static_cast<uint64_t>(Span));
    const uint64_t Quotient = Product.BitsFrom(Shift);
    if (Span >= 0)
        return Quotient;
    // Rounded down, a negative value's magnitude rounds up.
    return 0 - Quotient - static_cast<uint64_t>(Product.AnyBelow(Shift));
}

// (0, 0), (Last, 0), (Last, Last), (0, Last).
bool IsRawSquare(const TPoint* Corners, int32_t Last)
{
    return Corners[CornerLO].X == 0 && Corners[CornerLO].Y == 0 && Corners[CornerRO].X == Last &&
           Corners[CornerRO].Y == 0 && Corners[CornerRU].X == Last && Corners[CornerRU].Y == Last &&
           Corners[CornerLU].X == 0 && Corners[CornerLU].Y == Last;
}

// One axis of the sum in fixed point: LO + s (RO-LO) + t (LU-LO) +
// st (LO-RO+RU-LU). s and t lie below 2 with 24 bits: the first two
// products have 58 bits and move at most 8 bits left. Out of line, as are
// the functions below: a caller then holds the stack of only one of them
// at a time, the reference's included.
[[gnu::noinline]] bool FixedBilinearAxis(int32_t Origin, const int64_t* Spans, TSingle s, TSingle t, uint64_t st,
                                         TRounding Rounding, int32_t& Result)
{
    uint64_t Sum = static_cast<uint64_t>(int64_t{Origin}) << FractionBits;
    // A loop, unrolled where the build is not for size.
    const TSingle Weights[2] = {s, t};
#ifndef __OPTIMIZE_SIZE__
#pragma GCC unroll 2
#endif
    for (int Term = 0; Term < 2; ++Term)
        Sum += Fixed(Spans[Term] * Weights[Term].Significand, Weights[Term].Exponent);
    if (st != 0)
        Sum += FixedWide(st, Spans[2], s.Exponent + t.Exponent);
    return Decide(Sum, Margin, Rounding, Result);
}

// The reference's last steps, from the same stored floats. Every value on
// the way is finite: s and t lie in 0..1, so the weights do too, and each
// product and sum lies within 2^33 of 0.
[[gnu::noinline]] int32_t ReferenceBilinearAxis(TSingle s, TSingle t, const TPoint* TargetCorners,
                                                int32_t TPoint::*Axis, TRounding Rounding)
{
    return InterpolateAxis(BilinearWeights(TFiniteExtended(ToExtended(s)), TFiniteExtended(ToExtended(t))),
                           TargetCorners, Axis, Rounding);
}

[[gnu::noinline]] TPoint BilinearAt(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    const auto& Prepared = Correction.Prepared.Bilinear;
    const TDivisor Full{static_cast<uint32_t>(Prepared.Full), Prepared.FullBits, Prepared.FullReciprocal};
    const TSingle s = StoredQuotient(static_cast<uint32_t>(U), Full);
    const TSingle t = StoredQuotient(static_cast<uint32_t>(V), Full);
    // A float times a float is exact: 48 bits.
    const uint64_t st = static_cast<uint64_t>(s.Significand) * static_cast<uint32_t>(t.Significand);
    const TRounding Rounding = static_cast<TRounding>(Correction.Setup.Rounding);
    const TPoint* Target = Correction.Setup.TargetCorners;
    TPoint Result;
    for (int Axis = 0; Axis < 2; ++Axis)
        if (!FixedBilinearAxis(Target[CornerLO].*Axes[Axis], Prepared.Spans[Axis], s, t, st, Rounding,
                               Result.*Axes[Axis]))
            Result.*Axes[Axis] = ReferenceBilinearAxis(s, t, Target, Axes[Axis], Rounding);
    return Result;
}

}  // namespace

}  // namespace Eckenrichter

using namespace Eckenrichter;
using namespace Eckenrichter::PreparedDetail;

TEckenrichterSourceCheck EckenrichterPrepareBilinear(const TEckenrichterSetup* Setup,
                                                     TEckenrichterCorrection* Correction)
{
    const TSourceCheck Check = AcceptSetup(Setup, ECKENRICHTER_BILINEAR, Correction);
    if (Check.Fault != ECKENRICHTER_USABLE)
        return Check;
    if (!IsRawSquare(Setup->SourceCorners, Setup->RawSize - 1))
        return {ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE, ECKENRICHTER_NO_CORNER};
    auto& Prepared = Correction->Prepared.Bilinear;
    const TDivisor Full = MakeDivisor(static_cast<uint32_t>(Setup->RawSize - 1));
    Prepared.Full = static_cast<int32_t>(Full.Value);
    Prepared.FullBits = Full.Bits;
    Prepared.FullReciprocal = Full.Reciprocal;
    // The weights of LO, RO, RU, LU are (1-s)(1-t), s(1-t), st, (1-s)t: their
    // sum is LO + s (RO-LO) + t (LU-LO) + st (LO-RO+RU-LU), exactly.
    const TPoint* Target = Setup->TargetCorners;
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int64_t LO = Target[CornerLO].*Axes[Axis];
        const int64_t RO = Target[CornerRO].*Axes[Axis];
        const int64_t RU = Target[CornerRU].*Axes[Axis];
        const int64_t LU = Target[CornerLU].*Axes[Axis];
        Prepared.Spans[Axis][0] = RO - LO;
        Prepared.Spans[Axis][1] = LU - LO;
        Prepared.Spans[Axis][2] = LO - RO + RU - LU;
    }
    Correction->Path = PathBilinear;
    return Check;
}

TEckenrichterPoint EckenrichterCorrectBilinear(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    if (Correction == nullptr || Correction->Path != PathBilinear)
        return FaultyPoint;
    const int32_t Last = Correction->Prepared.Bilinear.Full;
    return BilinearAt(*Correction, Clamp(U, Last), Clamp(V, Last));
}
