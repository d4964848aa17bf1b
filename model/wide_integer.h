// Signed integers of 192 bits, two's complement in six 32-bit limbs: what
// the perspective method's exact arithmetic needs, and the exact results
// that TExtended's operations round, on cores that have no wider type
// (there is no __int128 on i686 mingw or arm-none-eabi).
//
// With extended, whose BitLength it counts with, depends on nothing but
// <stdint.h>; C++17.
#pragma once

#include <stdint.h>

namespace Eckenrichter {

class TWideInteger {
public:
    static constexpr int Limbs = 6;

    // Holds no value until one is assigned: a zero-filled default would cost
    // a call of memset, which a bare core may not have.
    TWideInteger() = default;
    static TWideInteger FromInt64(int64_t Value);
    // Value * 2^Shift, for Shift 0 to 128.
    static TWideInteger Placed(uint64_t Value, int32_t Shift);
    // The full product of two 64-bit values, from 32-bit products.
    static TWideInteger Product(uint64_t A, uint64_t B);
    static TWideInteger FromLimbs(const uint32_t* Limbs);

    // The limbs, least significant first.
    uint32_t Limb(int Index) const { return FLimbs[Index]; }

    bool IsNegative() const { return FLimbs[Limbs - 1] >> 31 != 0; }
    bool IsZero() const;
    // The number of bits of the magnitude of a value that is not negative.
    int32_t BitLength() const;

    // All of these wrap modulo 2^192; the caller keeps results in range.
    friend TWideInteger operator+(const TWideInteger& A, const TWideInteger& B);
    friend TWideInteger operator-(const TWideInteger& A, const TWideInteger& B);
    friend TWideInteger operator-(const TWideInteger& A);
    // The product with a 32-bit factor, which small cores pay for limb by limb.
    friend TWideInteger operator*(const TWideInteger& A, uint32_t Factor);
    friend bool operator<(const TWideInteger& A, const TWideInteger& B);

    // Adds A * B to the value, modulo 2^192: the product never lives apart
    // from the sum, which keeps small cores' stack short.
    void AddProduct(const TWideInteger& A, const TWideInteger& B);
    void AddProduct(int64_t A, int64_t B);
    // Adds Value * 2^Shift (Shift 0 to 128) to the value, or subtracts it,
    // modulo 2^192.
    void AddPlaced(uint64_t Value, int32_t Shift, bool Subtract);

    // Acc + A * Factor for a factor below 2^16: two 32-bit products a limb,
    // so that a core without a 64-bit product pays no library call.
    friend TWideInteger MultiplyAddSmall(const TWideInteger& Acc, const TWideInteger& A, uint32_t Factor);

    // The value shifted left by whole limbs, the lowest filled with zeros.
    TWideInteger ShiftedLimbs(int Count) const;
    // The 64 bits from bit Low (0 or more) upward: the value / 2^Low rounded
    // down, modulo 2^64.
    uint64_t BitsFrom(int32_t Low) const;
    // Whether any bit below Bit is set.
    bool AnyBelow(int32_t Bit) const;
    // Whether BitsFrom(Low), for Low 1 or more, rounds up to nearest, ties
    // to even, by the bits below Low.
    bool RoundsUpFrom(int32_t Low) const;

private:
    uint32_t FLimbs[Limbs];
};

}  // namespace Eckenrichter
