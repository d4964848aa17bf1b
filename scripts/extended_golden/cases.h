/* The table's lines: each function computes one case on the x87 and writes
 * it as one line, operands first, the x87's results after them. An 80-bit
 * value is written SIGNEXPONENT:SIGNIFICAND in hex, a float or an integer
 * as its bits in hex. */
#ifndef CASES_H
#define CASES_H

#include <stdint.h>
#include <stdio.h>

#include "x87.h"

/* Where the lines go; main sets it. */
extern FILE* CaseOutput;

/* A comment line that names the cases below it. */
void Section(const char* Title);

void CaseAdd(TX87 A, TX87 B);
void CaseSubtract(TX87 A, TX87 B);
void CaseMultiply(TX87 A, TX87 B);
void CaseDivide(TX87 A, TX87 B);
void CaseAtLeast(TX87 A, TX87 B);
/* Each arithmetic operation on A and B. */
void CaseArithmetic(TX87 A, TX87 B);
void CaseFromInt32(int32_t Value);
void CaseFromInt64(int64_t Value);
void CaseFromUInt64(uint64_t Value);
void CaseFromSingle(uint32_t Bits);
/* The float's bits and what loading them back gives. */
void CaseToSingle(TX87 Value);
/* Both 64-bit integer stores of the value, truncating and rounding to
 * nearest, each with the low half of what it stored. */
void CaseToInt64(TX87 Value);

/* The number of lines written. */
long CaseCount(void);

/* Values by their fields. */
static inline TX87 Make(int Negative, uint16_t Field, uint64_t Significand)
{
    TX87 Value;
    Value.Significand = Significand;
    Value.SignExponent = (uint16_t)((Negative ? 0x8000 : 0) | Field);
    return Value;
}

/* Shifted up to the top bit: the significand of a normal value. */
static inline uint64_t Normalised(uint64_t Bits)
{
    return Bits << __builtin_clzll(Bits);
}

static inline TX87 Negate(TX87 Value)
{
    Value.SignExponent ^= 0x8000;
    return Value;
}

static inline int Field(TX87 Value)
{
    return Value.SignExponent & 0x7FFF;
}

#define TOP_BIT ((uint64_t)1 << 63)
#define ALL_ONES (~(uint64_t)0)
enum { Bias = 16383, Infinite = 0x7FFF };

#endif
