/*
 * Feeds the conversion cases with chosen edge values and with random ones, in four groups:
 * integers loaded, floats loaded, values stored as floats and values stored as integers.
 * ConversionCases runs the groups in turn, and each names its lines with Section before writing
 * them. The 80-bit operands are built from a sign, a biased exponent and a significand; their
 * integer bit has to agree with the exponent, because the store cases check it and end the program
 * on a mismatch.
 */
#include "conversions.h"

#include "cases.h"
#include "random.h"

static void IntegerLoads(void)
{
    const int64_t Integers[] = {0, 1, -1, 2, 3, 255, -255, 65535, INT32_MAX, INT32_MIN, INT32_MIN + 1,
                                (int64_t)1 << 32, ((int64_t)1 << 32) - 1, ((int64_t)1 << 53) + 1,
                                ((int64_t)1 << 62) + 1, INT64_MAX, INT64_MIN, INT64_MIN + 1, -((int64_t)1 << 40),
                                0x5555555555555555, (int64_t)0xAAAAAAAAAAAAAAAAu};
    /* The x87 loads 64-bit integers as signed, so a value with the top bit set arrives negative
       and needs 2^64 added: ALL_ONES comes in as -1 and has to end as 2^64 - 1. The entries lie on
       both sides of that change at TOP_BIT. */
    const uint64_t Unsigned[] = {0, 1, TOP_BIT, TOP_BIT - 1, TOP_BIT + 1, ALL_ONES, ALL_ONES - 1,
                                 0xFFFFFFFF00000000u, 0x8000000080000000u, 0x00000000FFFFFFFFu};
    const int Count = sizeof Integers / sizeof Integers[0];
    const int UnsignedCount = sizeof Unsigned / sizeof Unsigned[0];
    int Index;
    Section("integers loaded: the ends of each range, every length");
    for (Index = 0; Index < Count; ++Index) {
        /* The cast keeps the low 32 bits, so wide entries give other small integers here: 2^32
           loads as 0 and 2^53 + 1 as 1. */
        CaseFromInt32((int32_t)Integers[Index]);
        CaseFromInt64(Integers[Index]);
        CaseFromUInt64((uint64_t)Integers[Index]);
    }
    for (Index = 0; Index < UnsignedCount; ++Index)
        CaseFromUInt64(Unsigned[Index]);
    for (Index = 0; Index < 64; ++Index) {
        /* The shift leaves at most 64 - Index bits, so the lengths fall from the full width to a
           single bit. */
        const uint64_t Bits = RandomBits() >> Index;
        CaseFromInt32((int32_t)(Bits >> (Index % 32)));
        /* Odd passes are negated. They have been shifted by at least one, so the value is below
           2^63 and the product cannot overflow. */
        CaseFromInt64((int64_t)Bits * (Index % 2 == 0 ? 1 : -1));
        CaseFromUInt64(Bits | (Index % 3 == 0 ? TOP_BIT : 0));
    }
}

static void FloatLoads(void)
{
    const uint32_t Floats[] = {0x00000000u, 0x00000001u, 0x00000002u, 0x00000003u, 0x00400000u, 0x007FFFFFu,
                               0x00800000u, 0x00800001u, 0x3F800000u, 0x3F800001u, 0x3FFFFFFFu, 0x7F7FFFFFu,
                               0x7F800000u, 0x7F800001u, 0x7FA00000u, 0x7FBFFFFFu, 0x7FC00000u, 0x7FC00001u,
                               0x7FFFFFFFu, 0x4B000000u, 0x4F000000u, 0x5F000000u};
    const int Count = sizeof Floats / sizeof Floats[0];
    int Index;
    Section("floats loaded: zeros, denormals, the normals' ends, infinities, quiet and signalling NaNs");
    for (Index = 0; Index < Count; ++Index) {
        CaseFromSingle(Floats[Index]);
        /* The list holds patterns with a clear sign bit, and setting it here gives the negative
           twin of each, NaNs included. */
        CaseFromSingle(Floats[Index] | 0x80000000u);
    }
    for (Index = 0; Index < 60; ++Index) {
        /* Masking with 0x807FFFFF clears the exponent and keeps sign and fraction. Setting
           0x7F800001 fills the exponent and also sets the lowest fraction bit, without which an
           empty fraction would make an infinity. The last third stays as drawn. */
        uint32_t Bits = (uint32_t)RandomBits();
        /* A third denormal, a third NaN. */
        if (Index % 3 == 0)
            Bits &= 0x807FFFFFu;
        else if (Index % 3 == 1)
            Bits |= 0x7F800001u;
        CaseFromSingle(Bits);
    }
}

/* Stores of 1.x * 2^Exponent: the float keeps 24 bits of it, fewer below
 * 2^-126, none below 2^-149. The kept bits end even or odd, and the bits
 * cut off are exactly half a float unit, just above, just below, zero, or
 * a single low bit; then all kept bits ones on a tie, which carries into the
 * exponent. */
static void StoresAt(int Exponent, int Negative)
{
    /* A float denormal's lowest bit is 2^-149, so each step below -126 costs one bit: 23 are kept
       at -127, one at -149 and none at -150. */
    const int Kept = Exponent >= -126 ? 24 : 150 + Exponent;
    const int Cut = 64 - Kept;
    int Parity, Rest;
    /* At -150 the first value is half the smallest float, a tie that goes to the even zero, while
       the next one up rounds to 2^-149. At -151 all three lie below that half. Returning here also
       keeps Cut under 64, as the shifts below are undefined from 64 on. */
    if (Kept <= 0) {
        /* Nothing kept: 2^Exponent itself, just above it, just below twice it. */
        CaseToSingle(Make(Negative, (uint16_t)(Bias + Exponent), TOP_BIT));
        CaseToSingle(Make(Negative, (uint16_t)(Bias + Exponent), TOP_BIT | 1));
        CaseToSingle(Make(Negative, (uint16_t)(Bias + Exponent), ALL_ONES));
        return;
    }
    for (Parity = 0; Parity < 2; ++Parity)
        for (Rest = 0; Rest < 5; ++Rest) {
            const uint64_t Half = (uint64_t)1 << (Cut - 1);
            /* For a normal float Cut is 40 and Half is 2^39. On the exact tie the even pattern
               stays and the odd one moves up by a unit. */
            const uint64_t Out[] = {Half, Half | 1, Half - 1, 0, 1};
            const uint64_t Lowest = (uint64_t)1 << Cut;
            uint64_t Significand = (TOP_BIT | RandomBits()) >> Cut << Cut;
            Significand = Parity == 0 ? Significand & ~Lowest : Significand | Lowest;
            /* TOP_BIT is set again because at -149 Lowest is the integer bit itself, which the
               even case has just cleared. */
            CaseToSingle(Make(Negative, (uint16_t)(Bias + Exponent), TOP_BIT | Significand | Out[Rest]));
        }
    /* With Cut at 40 this is 0xFFFFFF8000000000, which rounds up to the next power of two; at
       exponent 127 that is beyond the floats and gives infinity. */
    CaseToSingle(Make(Negative, (uint16_t)(Bias + Exponent), ALL_ONES << (Cut - 1)));
}

static void FloatStores(void)
{
    const int Exponents[] = {-151, -150, -149, -148, -147, -140, -133, -128, -127, -126, -125,
                             -64, -1, 0, 1, 23, 24, 31, 62, 126, 127};
    const int Count = sizeof Exponents / sizeof Exponents[0];
    /* The last entry has 23 ones to keep and a cut part of 2^39 against a half of 2^40, so it
       stays the largest denormal. With 0xFFFFFF0000000000 the cut part is exactly the half and the
       kept bits are odd, so it carries to 2^-126. */
    const TX87 Specials[] = {
        Make(0, 0, 0),
        Make(1, 0, 0),
        Make(0, 0, 1),
        Make(1, 0, TOP_BIT - 1),
        Make(0, 1, TOP_BIT),
        Make(1, Bias - 160, ALL_ONES),
        Make(0, Bias + 127, 0xFFFFFF0000000000u),   /* the largest float */
        Make(0, Bias + 127, 0xFFFFFF7FFFFFFFFFu),   /* just below halfway to 2^128 */
        Make(1, Bias + 127, 0xFFFFFF8000000000u),   /* halfway: to infinity */
        Make(0, Bias + 128, TOP_BIT),
        Make(0, Infinite - 1, ALL_ONES),
        Make(0, Infinite, TOP_BIT),
        Make(1, Infinite, TOP_BIT),
        Make(0, Infinite, 0xC000000000000000u),
        Make(1, Infinite, 0xC000000000000000u),
        Make(0, Infinite, 0xC00000FFFFFFFFFFu),     /* payload bits below the float's */
        Make(1, Infinite, 0xFFFFFFFFFFFFFFFFu),
        Make(0, Infinite, 0x8000000000000001u),     /* signalling: no payload left */
        Make(0, Infinite, 0xA5A5A5A5A5A5A5A5u),
        Make(1, Bias - 127, 0xFFFFFF0000000000u),
        Make(0, Bias - 127, 0xFFFFFF8000000000u),   /* the largest float denormal, carried to the normals */
        Make(0, Bias - 127, 0xFFFFFE8000000000u),
    };
    const int SpecialCount = sizeof Specials / sizeof Specials[0];
    int Index;
    Section("stores as floats: ties at the 24th bit and below it among the denormals, carries, overflow");
    for (Index = 0; Index < Count; ++Index)
        StoresAt(Exponents[Index], Index % 2);
    Section("stores as floats: zeros, the largest float, infinities, NaNs' payloads");
    for (Index = 0; Index < SpecialCount; ++Index)
        CaseToSingle(Specials[Index]);
    Section("stores as floats of random values");
    for (Index = 0; Index < 160; ++Index) {
        const TX87 Any = RandomValue();
        /* The odd passes draw exponents around the float's own range, from too small to keep a bit
           to too large to be finite. */
        CaseToSingle(Index % 2 == 0 ? Any
                                    : Make(RandomPick(0, 1), (uint16_t)(Bias + RandomPick(-152, 129)),
                                           RandomSignificand()));
    }
}

static void IntegerStores(void)
{
    /* Ties go to the even integer: 2.5 rounds to 2 and 3.5 to 4, while truncation gives 2 and 3.
       The entry at Bias + 52 is 2^52 + 1.5, which rounds to 2^52 + 2 and truncates to 2^52 + 1.
       NaNs, infinities and values out of range store the x87's integer indefinite,
       0x8000000000000000, whose low half is 0. */
    const TX87 Values[] = {
        Make(0, 0, 0),
        Make(1, 0, 0),
        Make(0, 0, 1),
        Make(1, 1, TOP_BIT),
        Make(0, Bias - 100, TOP_BIT),
        Make(0, Bias - 2, ALL_ONES),                /* just below one half */
        Make(0, Bias - 1, TOP_BIT),                 /* 0.5 */
        Make(1, Bias - 1, TOP_BIT),
        Make(0, Bias - 1, TOP_BIT | 1),
        Make(0, Bias - 1, ALL_ONES),                /* just below 1 */
        Make(1, Bias, TOP_BIT),
        Make(0, Bias, 0xC000000000000000u),         /* 1.5 */
        Make(1, Bias, 0xC000000000000000u),
        Make(0, Bias, 0xBFFFFFFFFFFFFFFFu),
        Make(0, Bias + 1, 0xA000000000000000u),     /* 2.5 */
        Make(1, Bias + 1, 0xA000000000000000u),
        Make(0, Bias + 1, 0xE000000000000000u),     /* 3.5 */
        Make(0, Bias + 30, 0xFFFFFFFF00000000u),    /* 2^31 - 0.5 */
        Make(1, Bias + 31, 0x8000000100000000u),    /* -2^31 - 1 */
        Make(0, Bias + 31, TOP_BIT),                /* 2^31 */
        Make(1, Bias + 31, 0x8000000080000000u),    /* -2^31 - 0.5 */
        Make(0, Bias + 31, ALL_ONES),               /* below 2^32 */
        Make(0, Bias + 32, 0x8000000780000000u),    /* 2^32 + 7.5 */
        Make(0, Bias + 52, 0x8000000000000C00u),
        Make(0, Bias + 62, ALL_ONES),               /* 2^63 - 0.5: to 2^63, out of range */
        Make(1, Bias + 62, ALL_ONES),               /* -2^63 + 0.5: to -2^63 */
        Make(0, Bias + 62, ALL_ONES - 1),
        Make(0, Bias + 62, 0xFFFFFFFFFFFFFFFDu),
        Make(1, Bias + 63, TOP_BIT),                /* -2^63 */
        Make(0, Bias + 63, TOP_BIT),                /* 2^63 */
        Make(1, Bias + 63, TOP_BIT | 1),
        Make(0, Bias + 63, ALL_ONES),               /* 2^64 - 1 */
        Make(0, Bias + 64, TOP_BIT),
        Make(1, Bias + 1000, TOP_BIT),
        Make(0, Infinite - 1, ALL_ONES),
        Make(0, Infinite, TOP_BIT),
        Make(1, Infinite, TOP_BIT),
        Make(0, Infinite, 0xC000000000000001u),
        Make(1, Infinite, 0xC000000000000000u),
        Make(0, Infinite, 0x8000000000000001u),
    };
    const int Count = sizeof Values / sizeof Values[0];
    int Index;
    Section("stores as 64-bit integers: halves, the ends of 32 and 64 bits, NaNs and infinities");
    for (Index = 0; Index < Count; ++Index)
        CaseToInt64(Values[Index]);
    Section("stores as 64-bit integers: k + 1/2 and its neighbours");
    for (Index = 0; Index < 40; ++Index) {
        /* k + 1/2 for k of every length up to 62 bits. */
        const int Bits = RandomPick(1, 62);
        /* The OR sets the top one of K's bits, so K has exactly the length drawn. */
        const uint64_t K = (RandomBits() >> (64 - Bits)) | (uint64_t)1 << (Bits - 1);
        /* K moves up to the top bit and the one half goes just below it: with Bits 2 and K 3 this
           is 0xE000000000000000, which at exponent 1 is 3.5. */
        const uint64_t Significand = K << (64 - Bits) | (uint64_t)1 << (63 - Bits);
        const int Negative = Index % 2;
        CaseToInt64(Make(Negative, (uint16_t)(Bias + Bits - 1), Significand));
        /* A change of one in the lowest bit breaks the tie, upward or downward in magnitude. The
           sign follows Index % 2 and the direction Index % 4, so four passes in a row cover both
           directions for both signs. */
        if (Bits < 62)
            CaseToInt64(Make(Negative, (uint16_t)(Bias + Bits - 1), Significand + (Index % 4 < 2 ? 1 : -1)));
    }
    Section("stores as 64-bit integers of random values");
    /* Exponents from -3 to 66 run from values that round to zero to values past the end of 64
       bits. */
    for (Index = 0; Index < 120; ++Index)
        CaseToInt64(Index % 3 == 0 ? RandomValue()
                                   : Make(RandomPick(0, 1), (uint16_t)(Bias + RandomPick(-3, 66)), RandomSignificand()));
}

void ConversionCases(void)
{
    IntegerLoads();
    FloatLoads();
    FloatStores();
    IntegerStores();
}
