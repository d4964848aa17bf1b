/*
 * Computes each case with an X87 function and writes it to CaseOutput as one line: the operation's
 * name, the operands, then the results. A case runs from Begin, which also adds to Count, to End,
 * while Section writes a heading that is not counted. CaseOutput has to be set before the first
 * call, and CaseCount gives the total so far.
 */
#include "cases.h"

#include <inttypes.h>
#include <stdlib.h>

FILE* CaseOutput;
static long Count;

void Section(const char* Title)
{
    fprintf(CaseOutput, "# %s\n", Title);
}

static void Value(TX87 Value)
{
    /* Both parts are padded with zeros to a fixed width, so 1.0 reads 3fff:8000000000000000. */
    fprintf(CaseOutput, " %04x:%016" PRIx64, Value.SignExponent, Value.Significand);
}

/* TExtended takes only the encodings the x87's operations produce: an
 * operand without the integer bit where the exponent says it has one (an
 * unnormal), or with it in a denormal, would be a fault of this program. */
static void Operand(TX87 Extended)
{
    const int IntegerBit = (Extended.Significand >> 63) != 0;
    /* A zero exponent field with TOP_BIT - 1 passes as a denormal; the same field with TOP_BIT
       ends the program. */
    if (IntegerBit != (Field(Extended) != 0)) {
        fprintf(stderr, "extended-golden: an operand the x87 would not produce: %04x:%016" PRIx64 "\n",
                Extended.SignExponent, Extended.Significand);
        exit(1);
    }
    Value(Extended);
}

static void Bits(uint64_t Bits)
{
    fprintf(CaseOutput, " %" PRIx64, Bits);
}

static void Begin(const char* Operation)
{
    fputs(Operation, CaseOutput);
    ++Count;
}

static void End(void)
{
    fputc('\n', CaseOutput);
}

static void Binary(const char* Operation, TX87 A, TX87 B, TX87 Result)
{
    Begin(Operation);
    Operand(A);
    Operand(B);
    /* Only the inputs are checked; the result is written just as the x87 gave it. */
    Value(Result);
    End();
}

void CaseAdd(TX87 A, TX87 B)
{
    Binary("Add", A, B, X87Add(A, B));
}

void CaseSubtract(TX87 A, TX87 B)
{
    Binary("Subtract", A, B, X87Subtract(A, B));
}

void CaseMultiply(TX87 A, TX87 B)
{
    Binary("Multiply", A, B, X87Multiply(A, B));
}

void CaseDivide(TX87 A, TX87 B)
{
    Binary("Divide", A, B, X87Divide(A, B));
}

void CaseArithmetic(TX87 A, TX87 B)
{
    CaseAdd(A, B);
    CaseSubtract(A, B);
    CaseMultiply(A, B);
    CaseDivide(A, B);
}

void CaseAtLeast(TX87 A, TX87 B)
{
    Begin("AtLeast");
    Operand(A);
    Operand(B);
    Bits((uint64_t)X87AtLeast(A, B));
    End();
}

void CaseFromInt32(int32_t Integer)
{
    Begin("FromInt32");
    /* The cast to 32 bits comes first so that -1 is written ffffffff; widened directly to 64 bits
       it would have sixteen digits. */
    Bits((uint32_t)Integer);
    Value(X87FromInt32(Integer));
    End();
}

void CaseFromInt64(int64_t Integer)
{
    Begin("FromInt64");
    Bits((uint64_t)Integer);
    Value(X87FromInt64(Integer));
    End();
}

void CaseFromUInt64(uint64_t Integer)
{
    Begin("FromUInt64");
    Bits(Integer);
    Value(X87FromUInt64(Integer));
    End();
}

void CaseFromSingle(uint32_t Single)
{
    Begin("FromSingle");
    Bits(Single);
    Value(X87FromSingleBits(Single));
    End();
}

void CaseToSingle(TX87 Extended)
{
    const uint32_t Single = X87ToSingleBits(Extended);
    Begin("ToSingle");
    Operand(Extended);
    Bits(Single);
    Value(X87FromSingleBits(Single));
    End();
}

/* The 64 bits stored, and their low half, which the 32-bit forms give. */
static void IntegerStore(const char* Operation, TX87 Extended, int64_t Stored)
{
    Begin(Operation);
    Operand(Extended);
    Bits((uint64_t)Stored);
    Bits((uint32_t)Stored);
    End();
}

void CaseToInt64(TX87 Extended)
{
    /* One operand gives two lines here, so CaseCount grows by two. */
    IntegerStore("Truncate", Extended, X87TruncateToInt64(Extended));
    IntegerStore("Round", Extended, X87RoundToInt64(Extended));
}

long CaseCount(void)
{
    return Count;
}
