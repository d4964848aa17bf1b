/* Division is a long division of the dividend's significand by the
 * divisor's, in digits of 32 bits whose first estimates come from the
 * divisor's upper digit, each such estimate a division of its own in digits
 * of 16 bits (Knuth's algorithm D, twice). An estimate can exceed its digit
 * by one or two, and a dividend whose upper digit equals the divisor's needs
 * the largest digit in its place. The pairs of significands here are chosen
 * so that each combination of these that occurs is tried, as the plain
 * arithmetic below finds them; the x87 then divides them. */
#include "division.h"

#include "cases.h"
#include "random.h"

typedef unsigned __int128 TWide;

/* What the estimates of one quotient did. */
typedef struct TEstimates {
    int Excess[2];    /* each 32-bit digit's first estimate over the digit */
    int Largest[2];   /* that estimate was the largest digit */
    int InnerExcess;  /* the most any 16-bit estimate exceeded its digit */
    int InnerWide;    /* a 16-bit estimate needed 17 bits */
} TEstimates;

/* One 16-bit digit of (Top:Next) / Divisor, Top < Divisor, the divisor's
 * top bit set; the remainder replaces Top. */
static uint32_t InnerDigit(uint32_t* Top, uint32_t Next, uint32_t Divisor, TEstimates* Estimates)
{
    const uint64_t Dividend = (uint64_t)*Top << 16 | Next;
    const uint32_t Estimate = *Top / (Divisor >> 16);
    const uint32_t Digit = (uint32_t)(Dividend / Divisor);
    if ((int)(Estimate - Digit) > Estimates->InnerExcess)
        Estimates->InnerExcess = (int)(Estimate - Digit);
    if ((Estimate >> 16) != 0)
        Estimates->InnerWide = 1;
    *Top = (uint32_t)(Dividend - (uint64_t)Digit * Divisor);
    return Digit;
}

/* One 32-bit digit of (Top:Next) / Divisor likewise. */
static void OuterDigit(uint64_t* Top, uint32_t Next, uint64_t Divisor, int Index, TEstimates* Estimates)
{
    const uint32_t DivisorHigh = (uint32_t)(Divisor >> 32);
    const TWide Dividend = (TWide)*Top << 32 | Next;
    const uint64_t Digit = (uint64_t)(Dividend / Divisor);
    uint64_t Estimate = 0xFFFFFFFF;
    if ((*Top >> 32) < DivisorHigh) {
        uint32_t InnerTop = (uint32_t)(*Top >> 32);
        const uint32_t Low = (uint32_t)*Top;
        const uint32_t Upper = InnerDigit(&InnerTop, Low >> 16, DivisorHigh, Estimates);
        Estimate = (uint64_t)Upper << 16 | InnerDigit(&InnerTop, Low & 0xFFFF, DivisorHigh, Estimates);
    } else {
        Estimates->Largest[Index] = 1;
    }
    Estimates->Excess[Index] = (int)(Estimate - Digit);
    *Top = (uint64_t)(Dividend - (TWide)Digit * Divisor);
}

static TEstimates Estimate(uint64_t Dividend, uint64_t Divisor)
{
    TEstimates Estimates = {{0, 0}, {0, 0}, 0, 0};
    /* A quotient of 64 bits: the dividend shifted right by one where its
     * significand is not below the divisor's. */
    uint64_t Top = Dividend < Divisor ? Dividend : Dividend >> 1;
    const uint64_t Low = Dividend < Divisor ? 0 : Dividend << 63;
    OuterDigit(&Top, (uint32_t)(Low >> 32), Divisor, 0, &Estimates);
    OuterDigit(&Top, (uint32_t)Low, Divisor, 1, &Estimates);
    return Estimates;
}

static uint64_t Digit(void)
{
    static const uint32_t Chosen[] = {0x80000000u, 0x80000001u, 0x8000FFFFu, 0x80010000u, 0xC0000000u,
                                      0xFFFF0000u, 0xFFFF8000u, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x00000000u,
                                      0x00000001u, 0x0000FFFFu, 0x7FFFFFFFu, 0x7FFF8000u};
    const int Count = sizeof Chosen / sizeof Chosen[0];
    const int Pick = RandomPick(0, Count + 3);
    return Pick < Count ? Chosen[Pick] : (uint32_t)RandomBits();
}

enum { Buckets = 3 * 2 * 3 * 2 * 4 * 2, PerBucket = 3, Trials = 4000000 };

void DivisionCases(void)
{
    static uint64_t Found[Buckets][PerBucket][2];
    static int FoundCount[Buckets];
    int Trial, Bucket, Index;
    for (Trial = 0; Trial < Trials; ++Trial) {
        const uint64_t Divisor = TOP_BIT | Digit() << 32 | Digit();
        const uint64_t Upper = RandomPick(0, 2) == 0 ? Divisor >> 32 : Digit();
        const uint64_t Dividend = TOP_BIT | Upper << 32 | Digit();
        const TEstimates E = Estimate(Dividend, Divisor);
        Bucket = ((((E.Excess[0] * 2 + E.Largest[0]) * 3 + E.Excess[1]) * 2 + E.Largest[1]) * 4 + E.InnerExcess) * 2 +
                 E.InnerWide;
        if (E.Excess[0] > 2 || E.Excess[1] > 2 || E.InnerExcess > 3) {
            fprintf(stderr, "an estimate beyond the bounds of algorithm D: %016llx / %016llx\n",
                    (unsigned long long)Dividend, (unsigned long long)Divisor);
            continue;
        }
        if (FoundCount[Bucket] < PerBucket) {
            Found[Bucket][FoundCount[Bucket]][0] = Dividend;
            Found[Bucket][FoundCount[Bucket]][1] = Divisor;
            ++FoundCount[Bucket];
        }
    }
    Section("quotients whose digit estimates exceed the digits by one and two, or take the largest digit");
    for (Bucket = 0; Bucket < Buckets; ++Bucket)
        for (Index = 0; Index < FoundCount[Bucket]; ++Index)
            CaseDivide(Make(RandomPick(0, 1), (uint16_t)(Bias + RandomPick(-20, 20)), Found[Bucket][Index][0]),
                       Make(RandomPick(0, 1), (uint16_t)(Bias + RandomPick(-20, 20)), Found[Bucket][Index][1]));

    Section("small exact quotients and the remainder beside half the divisor");
    {
        const int Integers[][2] = {{1, 1}, {3, 3}, {1, 3}, {2, 3}, {10, 4}, {1, 7}, {255, 255}, {1, 10}, {7, 9}, {-5, 3}};
        const int Count = sizeof Integers / sizeof Integers[0];
        for (Index = 0; Index < Count; ++Index)
            CaseDivide(X87FromInt32(Integers[Index][0]), X87FromInt32(Integers[Index][1]));
        CaseDivide(Make(0, Bias, ALL_ONES), Make(0, Bias, ALL_ONES));
        CaseDivide(Make(0, Bias, ALL_ONES), Make(0, Bias, TOP_BIT | 1));
        CaseDivide(Make(0, Bias, TOP_BIT), Make(0, Bias, ALL_ONES));
        CaseDivide(Make(0, Bias, TOP_BIT | 1), Make(0, Bias, ALL_ONES));
        CaseDivide(Make(0, Bias, ALL_ONES - 1), Make(0, Bias, ALL_ONES));
    }
}
