/*
 * Fixed-width two's-complement integers of 192 bits, held as 32-bit limbs with the lowest first.
 * Values are built from 64-bit numbers or stored limbs, combined limb by limb with a carry or
 * borrow running upward, and read back as a 64-bit window with a separate rounding decision. What
 * leaves the top limb is dropped without notice, so sums and products hold modulo 2^192 and
 * callers must bound their operands. The operators return new values, while AddProduct and
 * AddPlaced accumulate into the object itself.
 */
#include "wide_integer.h"

#include "extended.h"

namespace Eckenrichter {

TWideInteger TWideInteger::FromInt64(int64_t Value)
{
    TWideInteger Result = Placed(static_cast<uint64_t>(Value), 0);
    // Placed leaves zeros above its 64 bits; a negative value needs ones there to keep its sign.
    for (int Index = 2; Index < Limbs; ++Index)
        Result.FLimbs[Index] = Value < 0 ? 0xFFFFFFFF : 0;
    return Result;
}

// In 32-bit shifts, which small cores have: Value reaches three limbs.
TWideInteger TWideInteger::Placed(uint64_t Value, int32_t Shift)
{
    // Shift must lie in 0..159, since the limb after First is written unconditionally. Shift 36
    // gives First 1 and Part 4: the value starts four bits up in limb 1 and spills into limb 3.
    const int32_t First = Shift >> 5;
    const int32_t Part = Shift & 31;
    const uint32_t Low = static_cast<uint32_t>(Value);
    const uint32_t High = static_cast<uint32_t>(Value >> 32);
    TWideInteger Result;
    for (int Index = 0; Index < Limbs; ++Index)
        Result.FLimbs[Index] = 0;
    Result.FLimbs[First] = Low << Part;
    // A shift by 32 - Part is undefined for Part 0, hence the guards here and below.
    Result.FLimbs[First + 1] = (Part == 0 ? 0 : Low >> (32 - Part)) | High << Part;
    if (Part != 0 && First + 2 < Limbs)
        Result.FLimbs[First + 2] = High >> (32 - Part);
    return Result;
}

// Row by row of the four 32-bit products, each row's carry in the limb
// above it.
TWideInteger TWideInteger::Product(uint64_t A, uint64_t B)
{
    const uint32_t Factors[2][2] = {{static_cast<uint32_t>(A), static_cast<uint32_t>(A >> 32)},
                                    {static_cast<uint32_t>(B), static_cast<uint32_t>(B >> 32)}};
    TWideInteger Result = Placed(0, 0);
    for (int Index = 0; Index < 2; ++Index) {
        uint64_t Carry = 0;
        for (int Other = 0; Other < 2; ++Other) {
            // Cannot overflow: (2^32 - 1)^2 plus a carry and a limb, each up to 2^32 - 1, is at
            // most 2^64 - 1.
            Carry += uint64_t{Factors[0][Index]} * Factors[1][Other] + Result.FLimbs[Index + Other];
            Result.FLimbs[Index + Other] = static_cast<uint32_t>(Carry);
            Carry >>= 32;
        }
        // Assigned, not added: no earlier row has reached this limb.
        Result.FLimbs[Index + 2] = static_cast<uint32_t>(Carry);
    }
    return Result;
}

TWideInteger TWideInteger::FromLimbs(const uint32_t* Limbs)
{
    TWideInteger Result;
    for (int Index = 0; Index < TWideInteger::Limbs; ++Index)
        Result.FLimbs[Index] = Limbs[Index];
    return Result;
}

bool TWideInteger::IsZero() const
{
    uint32_t Any = 0;
    for (const uint32_t Limb : FLimbs)
        Any |= Limb;
    return Any == 0;
}

// Length of the bit pattern, not of a magnitude: 2^32 gives 33, zero gives 0 and any negative
// value 192. Callers wanting a magnitude negate first.
int32_t TWideInteger::BitLength() const
{
    for (int Index = Limbs - 1; Index >= 0; --Index)
        if (FLimbs[Index] != 0)
            return 32 * Index + Eckenrichter::BitLength(FLimbs[Index]);
    return 0;
}

TWideInteger operator+(const TWideInteger& A, const TWideInteger& B)
{
    TWideInteger Sum;
    uint64_t Carry = 0;
    for (int Index = 0; Index < TWideInteger::Limbs; ++Index) {
        Carry += uint64_t{A.FLimbs[Index]} + B.FLimbs[Index];
        Sum.FLimbs[Index] = static_cast<uint32_t>(Carry);
        Carry >>= 32;
    }
    return Sum;
}

TWideInteger operator-(const TWideInteger& A, const TWideInteger& B)
{
    TWideInteger Difference;
    uint32_t Borrow = 0;
    for (int Index = 0; Index < TWideInteger::Limbs; ++Index) {
        const uint64_t Step = uint64_t{A.FLimbs[Index]} - B.FLimbs[Index] - Borrow;
        Difference.FLimbs[Index] = static_cast<uint32_t>(Step);
        // A negative step wraps to at least 2^64 - 2^32, so its top bit is the borrow: 0 - 1
        // leaves 0xFFFFFFFF and borrows 1.
        Borrow = static_cast<uint32_t>(Step >> 63);
    }
    return Difference;
}

TWideInteger operator-(const TWideInteger& A)
{
    TWideInteger Negated;
    uint32_t Borrow = 0;
    for (int Index = 0; Index < TWideInteger::Limbs; ++Index) {
        const uint64_t Step = 0 - uint64_t{A.FLimbs[Index]} - Borrow;
        Negated.FLimbs[Index] = static_cast<uint32_t>(Step);
        Borrow = static_cast<uint32_t>(Step >> 63);
    }
    return Negated;
}

// Row by row of the partial products, each row's carry added into the
// limbs above it. Two's complement makes the low 192 bits the same for
// signed and unsigned operands.
void TWideInteger::AddProduct(const TWideInteger& A, const TWideInteger& B)
{
    // Neither A nor B may be this object, as its limbs change while later rows still read the
    // operands.
    for (int Index = 0; Index < Limbs; ++Index) {
        uint64_t Carry = 0;
        for (int Other = 0; Index + Other < Limbs; ++Other) {
            Carry += uint64_t{A.FLimbs[Index]} * B.FLimbs[Other] + FLimbs[Index + Other];
            FLimbs[Index + Other] = static_cast<uint32_t>(Carry);
            Carry >>= 32;
        }
    }
}

// Out of line, so that the operands' wide copies live in this frame alone.
void TWideInteger::AddProduct(int64_t A, int64_t B)
{
    // Sign extension to full width is what makes the unsigned rows right for negative operands.
    AddProduct(FromInt64(A), FromInt64(B));
}

// A - T is A + ~T + 1.
void TWideInteger::AddPlaced(uint64_t Value, int32_t Shift, bool Subtract)
{
    const TWideInteger Term = Placed(Value, Shift);
    const uint32_t Flip = Subtract ? 0xFFFFFFFF : 0;
    // The + 1 enters as the first carry. Flip also covers the term's zero limbs, so the complement
    // spans the full width.
    uint64_t Carry = Subtract;
    for (int Index = 0; Index < Limbs; ++Index) {
        Carry += uint64_t{FLimbs[Index]} + (Term.FLimbs[Index] ^ Flip);
        FLimbs[Index] = static_cast<uint32_t>(Carry);
        Carry >>= 32;
    }
}

TWideInteger operator*(const TWideInteger& A, uint32_t Factor)
{
    TWideInteger Product;
    uint64_t Carry = 0;
    for (int Index = 0; Index < TWideInteger::Limbs; ++Index) {
        Carry += uint64_t{A.FLimbs[Index]} * Factor;
        Product.FLimbs[Index] = static_cast<uint32_t>(Carry);
        Carry >>= 32;
    }
    return Product;
}

// Acc + A * Factor for Factor below 2^16: both partial products then fit 32 bits. Limb 0x00030002
// times 5 gives Low 10 and High 15, together 15 * 65536 + 10 = 983050.
TWideInteger MultiplyAddSmall(const TWideInteger& Acc, const TWideInteger& A, uint32_t Factor)
{
    TWideInteger Sum;
    uint64_t Carry = 0;
    for (int Index = 0; Index < TWideInteger::Limbs; ++Index) {
        const uint32_t Low = (A.FLimbs[Index] & 0xFFFF) * Factor;
        const uint32_t High = (A.FLimbs[Index] >> 16) * Factor;
        Carry += uint64_t{Low} + (uint64_t{High} << 16) + Acc.FLimbs[Index];
        Sum.FLimbs[Index] = static_cast<uint32_t>(Carry);
        Carry >>= 32;
    }
    return Sum;
}

bool operator<(const TWideInteger& A, const TWideInteger& B)
{
    if (A.IsNegative() != B.IsNegative())
        return A.IsNegative();
    // With equal signs, two's-complement patterns order as unsigned numbers, negative ones too, so
    // the highest differing limb decides.
    for (int Index = TWideInteger::Limbs - 1; Index >= 0; --Index)
        if (A.FLimbs[Index] != B.FLimbs[Index])
            return A.FLimbs[Index] < B.FLimbs[Index];
    return false;
}

TWideInteger TWideInteger::ShiftedLimbs(int Count) const
{
    TWideInteger Shifted;
    for (int Index = Count; Index < Limbs; ++Index)
        Shifted.FLimbs[Index] = FLimbs[Index - Count];
    return Shifted;
}

// The 64 bits from bit Low upward. For Low up to 128 this is the value divided by 2^Low, rounded
// down, modulo 2^64, so a cast to int64_t recovers a negative quotient that fits. Past the top,
// bits read as zero, not as the sign.
uint64_t TWideInteger::BitsFrom(int32_t Low) const
{
    const int32_t First = Low >> 5;
    const int32_t Shift = Low & 31;
    auto At = [this](int32_t Index) -> uint32_t { return Index < Limbs ? FLimbs[Index] : 0; };
    // In 32-bit shifts, which small cores have.
    uint32_t Lower = At(First), Upper = At(First + 1);
    if (Shift != 0) {
        // Lower goes first, because it needs Upper before that is shifted.
        Lower = Lower >> Shift | Upper << (32 - Shift);
        Upper = Upper >> Shift | At(First + 2) << (32 - Shift);
    }
    return uint64_t{Upper} << 32 | Lower;
}

bool TWideInteger::AnyBelow(int32_t Bit) const
{
    // For Bit 40, limb 0 counts whole (Above is -8) and limb 1 is shifted left by 24, keeping its
    // low 8 bits. The loop condition keeps Above below 32.
    for (int Index = 0; Index < Limbs && 32 * Index < Bit; ++Index) {
        // Of this limb, the bits below Bit: the lowest Bit - 32 Index.
        const int32_t Above = 32 * (Index + 1) - Bit;
        if ((Above <= 0 ? FLimbs[Index] : FLimbs[Index] << Above) != 0)
            return true;
    }
    return false;
}

// Whether BitsFrom(Low) must be raised by one to round half to even; Low must be at least 1. With
// Low 2, 6 (1.5) rounds up to 2, while 10 (2.5) stays at 2.
bool TWideInteger::RoundsUpFrom(int32_t Low) const
{
    auto IsSet = [this](int32_t Bit) { return Bit >> 5 < Limbs && (FLimbs[Bit >> 5] >> (Bit & 31) & 1) != 0; };
    // The bit below Low is the half; on a tie, Low's own bit decides.
    return IsSet(Low - 1) && (IsSet(Low) || AnyBelow(Low - 1));
}

}  // namespace Eckenrichter
