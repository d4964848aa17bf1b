/* The x87's own operations on its 80-bit format, each a fixed instruction
 * sequence in inline assembly: no compiler folds one at compile time, moves
 * it to SSE or rounds between its steps. They run under the control word
 * that X87Reset loads: 64-bit precision, rounding to nearest, every
 * exception masked. */
#ifndef X87_H
#define X87_H

#include <stdint.h>

#if !defined(__x86_64__)
#error "the golden cases come from the x87 of an x86-64 CPU"
#endif

/* The memory image of an 80-bit value: the significand, then sign and
 * exponent. */
typedef struct TX87 {
    uint64_t Significand;
    uint16_t SignExponent;
} TX87;

enum {
    X87ExtendedNearest = 0x037F,
    /* The same with rounding toward zero, for the truncating store. */
    X87ExtendedChop = 0x0F7F
};

static inline void X87LoadControlWord(uint16_t Word)
{
    __asm__ volatile("fldcw %0" : : "m"(Word) : "memory");
}

/* A clean x87 (fninit), then extended precision and nearest. */
static inline void X87Reset(void)
{
    __asm__ volatile("fninit" : : : "memory");
    X87LoadControlWord(X87ExtendedNearest);
}

/* A in st(0), B in st(1), so that A is the destination of the operation, as
 * in the code compilers emit for A op B. */
#define X87_BINARY(Name, Instruction)                                                            \
    static inline TX87 Name(TX87 A, TX87 B)                                                      \
    {                                                                                            \
        TX87 Result;                                                                             \
        __asm__ volatile("fldt %2\n\t"                                                           \
                         "fldt %1\n\t" Instruction " %%st(1), %%st\n\t"                          \
                         "fstpt %0\n\t"                                                          \
                         "fstp %%st(0)"                                                          \
                         : "=m"(Result)                                                          \
                         : "m"(A), "m"(B)                                                        \
                         : "st", "st(1)", "memory");                                             \
        return Result;                                                                           \
    }

X87_BINARY(X87Add, "fadd")
X87_BINARY(X87Subtract, "fsub")
X87_BINARY(X87Multiply, "fmul")
X87_BINARY(X87Divide, "fdiv")

/* fucomip sets the carry flag for A < B and for unordered operands. */
static inline int X87AtLeast(TX87 A, TX87 B)
{
    uint8_t Result;
    __asm__ volatile("fldt %2\n\t"
                     "fldt %1\n\t"
                     "fucomip %%st(1), %%st\n\t"
                     "fstp %%st(0)\n\t"
                     "setae %0"
                     : "=q"(Result)
                     : "m"(A), "m"(B)
                     : "st", "st(1)", "cc", "memory");
    return Result;
}

static inline TX87 X87FromInt32(int32_t Value)
{
    TX87 Result;
    __asm__ volatile("fildl %1\n\tfstpt %0" : "=m"(Result) : "m"(Value) : "st", "memory");
    return Result;
}

static inline TX87 X87FromInt64(int64_t Value)
{
    TX87 Result;
    __asm__ volatile("fildll %1\n\tfstpt %0" : "=m"(Result) : "m"(Value) : "st", "memory");
    return Result;
}

/* The x87 loads signed integers only: the bits as a signed integer, plus
 * 2^64 where the top bit is set, which is exact. */
static inline TX87 X87FromUInt64(uint64_t Value)
{
    const float TwoTo64 = 18446744073709551616.0f;
    const float Offset = (Value >> 63) != 0 ? TwoTo64 : 0.0f;
    TX87 Result;
    __asm__ volatile("fildll %1\n\tfadds %2\n\tfstpt %0" : "=m"(Result) : "m"(Value), "m"(Offset) : "st", "memory");
    return Result;
}

static inline TX87 X87FromSingleBits(uint32_t Bits)
{
    TX87 Result;
    __asm__ volatile("flds %1\n\tfstpt %0" : "=m"(Result) : "m"(Bits) : "st", "memory");
    return Result;
}

static inline uint32_t X87ToSingleBits(TX87 Value)
{
    uint32_t Bits;
    __asm__ volatile("fldt %1\n\tfstps %0" : "=m"(Bits) : "m"(Value) : "st", "memory");
    return Bits;
}

static inline int64_t X87StoreInt64(TX87 Value)
{
    int64_t Result;
    __asm__ volatile("fldt %1\n\tfistpll %0" : "=m"(Result) : "m"(Value) : "st", "memory");
    return Result;
}

static inline int64_t X87RoundToInt64(TX87 Value)
{
    return X87StoreInt64(Value);
}

static inline int64_t X87TruncateToInt64(TX87 Value)
{
    int64_t Result;
    X87LoadControlWord(X87ExtendedChop);
    Result = X87StoreInt64(Value);
    X87LoadControlWord(X87ExtendedNearest);
    return Result;
}

#endif
