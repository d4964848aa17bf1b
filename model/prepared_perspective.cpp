// The perspective method, prepared: the exact map through the four corners,
// and beside it each of its rows scaled into 64 bits, in which a point's
// quotients are formed in fixed point with 31 fraction bits. Wherever the
// fixed-point value lies farther than Margin from every value at which the
// result changes, the exact quotient lies on the same side, and the result
// is the same. Nearer, and where the fixed point does not apply, the exact
// map decides.
//
// Why Margin holds. A row of the exact map at (u, v) is a u + b v + c, with
// integers below 2^174. The row kept here holds a' = floor(a / 2^e) and so
// on, with e the least exponent that keeps |a| Last + |b| Last + |c| below
// 2^(62 + e): its value at a point is exact in 64 bits, below 2^62 + 2^16,
// and falls short of the exact row's divided by 2^e by d, 0 <= d <
// 2 Last + 1 <= 2^16. With W and X the kept divisor and numerator rows at
// the point and k = e_x - e_w, the exact quotient is
//   q = (X + d_x) / (W + d_w) * 2^k,
// and q0 = X / W * 2^k lies within 2^16 (2^k + |q0|) / (|W| - 2^16) of it:
// where |W| is 2^48 or more, within (2^k + |q0|) * 2^-31.99. Then q0 is
// formed as |X| times the reciprocal floor((2^63 - 1) / T) of T, the top 32
// bits of |W|: T falls short of its share of |W| by less than 2^-31 of it,
// the reciprocal short of 2^63 / T by less than 2^-30.99 of it, so the
// product lies within |q0| * 2^-29.9 of |q0|, and the shift into the fixed
// point floors it by less than 2^-31. All of it together is less than
//   |q~| * 2^-29 + 2^k * 2^-31 + 2^-30
// for the fixed-point value q~: Margin, in the fixed point's units, rounded
// up. It stays below a half only for quotients below 2^28, where neither
// the 32-bit range nor the map's infinity is near.
#define ECKENRICHTER_C_IMPLEMENTATION
#include "fixed_point.h"
#include "perspective.h"
#include "prepared_correction.h"
#include "stored_single.h"

namespace Eckenrichter {

namespace {

using namespace PreparedDetail;

// The rows of the map, as it keeps them: numerators x and y, and the
// divisor.
constexpr int DivisorRow = 2;
// The kept rows' values lie below 2^(RowBits + 1) ...
constexpr int32_t RowBits = 62;
// ... and the fixed point is used where the divisor's top 32 bits lie this
// far up or farther: where it is 2^48 or more.
constexpr int32_t LeastDivisorShift = 17;

uint64_t Magnitude(int64_t Value)
{
    return Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
}

// Sum plus the magnitude of the value in Limbs times Factor, for Factor
// below 2^16; without a copy of a wide value, which GCC makes a call of
// memcpy on some cores.
TWideInteger AddMagnitude(const TWideInteger& Sum, const uint32_t* Limbs, uint32_t Factor)
{
    const TWideInteger Value = TWideInteger::FromLimbs(Limbs);
    if (Value.IsNegative())
        return MultiplyAddSmall(Sum, -Value, Factor);
    return MultiplyAddSmall(Sum, Value, Factor);
}

// Value * Factor modulo 2^64, for Factor below 2^16, from three 32-bit
// products: a Cortex-M0 has no 64-bit one.
uint64_t TimesSmall(uint64_t Value, uint32_t Factor)
{
    const uint32_t Low = static_cast<uint32_t>(Value);
    const uint32_t High = static_cast<uint32_t>(Value >> 32);
    return (uint64_t{(Low >> 16) * Factor} << 16) + (Low & 0xFFFF) * Factor + (uint64_t{High * Factor} << 32);
}

// A kept row at (U, V): exact, as the coefficients were chosen so.
int64_t RowAt(const int64_t* Row, int32_t U, int32_t V)
{
    return static_cast<int64_t>(TimesSmall(static_cast<uint64_t>(Row[0]), static_cast<uint32_t>(U)) +
                                TimesSmall(static_cast<uint64_t>(Row[1]), static_cast<uint32_t>(V)) +
                                static_cast<uint64_t>(Row[2]));
}

// A row of the exact map kept in Kept: its coefficients times 2^-e, rounded
// down, with e the least exponent that keeps the row within 2^62 over the
// raw square 0..Last (the file's head). Returns e.
int32_t KeepRow(const uint32_t (*Row)[TWideInteger::Limbs], int32_t Last, int64_t* Kept)
{
    const uint32_t Factor = static_cast<uint32_t>(Last);
    const TWideInteger Bound = AddMagnitude(
        AddMagnitude(AddMagnitude(TWideInteger::FromInt64(0), Row[2], 1), Row[0], Factor), Row[1], Factor);
    const int32_t Exponent = Bound.BitLength() > RowBits ? Bound.BitLength() - RowBits : 0;
    for (int Column = 0; Column < 3; ++Column)
        Kept[Column] = static_cast<int64_t>(TWideInteger::FromLimbs(Row[Column]).BitsFrom(Exponent));
    return Exponent;
}

// One quotient X / W * 2^Shift in the fixed point, decided as the file's
// head says, or false.
[[gnu::noinline]] bool FixedQuotient(int64_t X, bool DivisorNegative, int32_t DivisorShift, uint32_t Reciprocal,
                                     int32_t Shift, uint32_t BaseMargin, TRounding Rounding, int32_t& Result)
{
    // |X| * Reciprocal is |X / W| * 2^(63 + DivisorShift); High holds it
    // without its low 32 bits, and the quotient is High / 2^Down.
    const int32_t Down = DivisorShift - Shift;
    if (Down < 0)
        return false;
    const uint64_t Numerator = Magnitude(X);
    const uint64_t Low = uint64_t{static_cast<uint32_t>(Numerator)} * Reciprocal;
    const uint64_t High = uint64_t{static_cast<uint32_t>(Numerator >> 32)} * Reciprocal + (Low >> 32);
    const uint64_t Quotient = Down >= 64 ? 0 : High >> Down;
    // Below a half only for a quotient below 2^28.
    const uint64_t Margin = (Quotient >> 29) + BaseMargin;
    if (Margin >= FixedOne / 2)
        return false;
    return Decide((X < 0) != DivisorNegative ? 0 - Quotient : Quotient, static_cast<uint32_t>(Margin), Rounding, Result);
}

[[gnu::noinline]] TPoint PerspectiveAt(const TEckenrichterCorrection& Correction, int32_t U, int32_t V)
{
    const auto& Prepared = Correction.Prepared.Perspective;
    const TRounding Rounding = static_cast<TRounding>(Correction.Setup.Rounding);
    const int64_t Divisor = RowAt(Prepared.Rows[DivisorRow], U, V);
    const uint64_t DivisorMagnitude = Magnitude(Divisor);
    // The top 32 bits of |W|, T, and how far up they lie.
    const int32_t DivisorShift = BitLength(static_cast<uint32_t>(DivisorMagnitude >> 32));
    if (DivisorShift < LeastDivisorShift)
        return ProjectivePoint(Prepared.Map, U, V, Rounding);
    const uint32_t Reciprocal =
        ExtendedDetail::DivideBy32(~uint64_t{0} >> 1, static_cast<uint32_t>(DivisorMagnitude >> DivisorShift));
    TPoint Result;
    for (int Axis = 0; Axis < 2; ++Axis)
        if (!FixedQuotient(RowAt(Prepared.Rows[Axis], U, V), Divisor < 0, DivisorShift, Reciprocal,
                           Prepared.Shifts[Axis], Prepared.Margins[Axis], Rounding, Result.*Axes[Axis]))
            Result.*Axes[Axis] = ProjectiveAxis(Prepared.Map, Axis, U, V, Rounding);
    return Result;
}

}  // namespace

}  // namespace Eckenrichter

using namespace Eckenrichter;
using namespace Eckenrichter::PreparedDetail;

TEckenrichterSourceCheck EckenrichterPreparePerspective(const TEckenrichterSetup* Setup,
                                                        TEckenrichterCorrection* Correction)
{
    TSourceCheck Check = AcceptSetup(Setup, ECKENRICHTER_PERSPECTIVE, Correction);
    if (Check.Fault == ECKENRICHTER_USABLE)
        Check = CheckPerspectiveTargets(Setup->TargetCorners);
    if (Check.Fault != ECKENRICHTER_USABLE)
        return Check;
    auto& Prepared = Correction->Prepared.Perspective;
    PrepareProjectiveMap(Setup->SourceCorners, Setup->TargetCorners, Prepared.Map);
    const int32_t Last = Setup->RawSize - 1;
    const int32_t DivisorExponent = KeepRow(Prepared.Map[DivisorRow], Last, Prepared.Rows[DivisorRow]);
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int32_t Shift = KeepRow(Prepared.Map[Axis], Last, Prepared.Rows[Axis]) - DivisorExponent;
        Prepared.Shifts[Axis] = Shift;
        // 2^k * 2^-31 and 2^-30 in the fixed point's units, rounded up, and
        // one more for the rounding down of |q~| * 2^-29. A half or more
        // decides nothing.
        Prepared.Margins[Axis] = Shift >= 30 ? FixedOne / 2 : (Shift >= 0 ? uint32_t{1} << Shift : 1) + 2 + 1;
    }
    Correction->Path = PathPerspective;
    return Check;
}

TEckenrichterPoint EckenrichterCorrectPerspective(const TEckenrichterCorrection* Correction, int32_t U, int32_t V)
{
    if (Correction == nullptr || Correction->Path != PathPerspective)
        return FaultyPoint;
    const int32_t Last = Correction->Setup.RawSize - 1;
    return PerspectiveAt(*Correction, Clamp(U, Last), Clamp(V, Last));
}
