// The mapping's number type on the x87 itself: long double, the 80-bit
// format, for comparing TExtended with the hardware. Exact only while the
// x87 control word selects 64-bit precision and rounding to nearest.
#pragma once

#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the x87 reference needs an x86 target"
#endif

struct TX87Extended {
    long double Value;

    static TX87Extended FromInt32(int32_t Integer) { return {static_cast<long double>(Integer)}; }
    static TX87Extended FromInt64(int64_t Integer) { return {static_cast<long double>(Integer)}; }
    static TX87Extended FromUInt64(uint64_t Integer) { return {static_cast<long double>(Integer)}; }

    friend TX87Extended operator+(TX87Extended A, TX87Extended B) { return {A.Value + B.Value}; }
    friend TX87Extended operator-(TX87Extended A, TX87Extended B) { return {A.Value - B.Value}; }
    friend TX87Extended operator*(TX87Extended A, TX87Extended B) { return {A.Value * B.Value}; }
    friend TX87Extended operator/(TX87Extended A, TX87Extended B) { return {A.Value / B.Value}; }
    friend bool operator>=(TX87Extended A, TX87Extended B) { return A.Value >= B.Value; }
};

// Rounded to a float by the x87's own store. The empty asm keeps the value
// in st(0), opaque to the compiler, which would otherwise turn a float
// conversion of an integer into SSE's cvtsi2ss, rounded by SSE's mode.
inline float RoundToFloatOnX87(long double Value)
{
    __asm__("" : "+t"(Value));
    return static_cast<float>(Value);
}

inline TX87Extended StoreSingle(TX87Extended Value)
{
    return {RoundToFloatOnX87(Value.Value)};
}

// Toward zero through 64 bits, keeping the low 32 bits; NaN and values
// beyond 64 bits give the integer indefinite, whose low half is 0.
inline int64_t TruncateToInt64(long double Value)
{
    if (Value >= -0x1p63L && Value < 0x1p63L)
        return static_cast<int64_t>(Value);
    return INT64_MIN;
}

inline int32_t TruncateToInt32(TX87Extended Value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(TruncateToInt64(Value.Value)));
}

// The x87's own integer store, rounding as its control word says: to
// nearest, ties to even, under the extended-precision scope; out of range
// it stores the integer indefinite.
inline int32_t RoundToInt32(TX87Extended Value)
{
    int64_t Result;
    __asm__("fistpll %0" : "=m"(Result) : "t"(Value.Value) : "st");
    return static_cast<int32_t>(static_cast<uint32_t>(Result));
}
