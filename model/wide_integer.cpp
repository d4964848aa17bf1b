#include "wide_integer.h"

#include "extended.h"

namespace Eckenrichter {

TWideInteger TWideInteger::FromInt64(int64_t Value)
{
    TWideInteger Result;
    const uint64_t Bits = static_cast<uint64_t>(Value);
    Result.FLimbs[0] = static_cast<uint32_t>(Bits);
    Result.FLimbs[1] = static_cast<uint32_t>(Bits >> 32);
    for (int Index = 2; Index < Limbs; ++Index)
        Result.FLimbs[Index] = Value < 0 ? 0xFFFFFFFF : 0;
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
    AddProduct(FromInt64(A), FromInt64(B));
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

uint64_t TWideInteger::BitsFrom(int32_t Low) const
{
    const int32_t First = Low >> 5;
    const int32_t Shift = Low & 31;
    auto At = [this](int32_t Index) -> uint64_t { return Index < Limbs ? FLimbs[Index] : 0; };
    const uint64_t Lower = At(First) | At(First + 1) << 32;
    if (Shift == 0)
        return Lower;
    return Lower >> Shift | At(First + 2) << (64 - Shift);
}

}  // namespace Eckenrichter
