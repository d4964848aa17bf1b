/* Addition, subtraction, multiplication and comparison, and what all four
 * operations share: the kinds of values, the NaN the x87 chooses, results
 * below the normals and beyond the largest value. Division's own digits are
 * in division.c. */
#include "arithmetic.h"

#include "random.h"

static const TX87 One = {TOP_BIT, Bias};

/* 2^Exponent. */
static TX87 Power(int Exponent)
{
    return Make(0, (uint16_t)(Bias + Exponent), TOP_BIT);
}

static void SpecialValues(void)
{
    /* One of each kind; every pair goes through every operation. */
    const TX87 Kinds[] = {
        Make(0, 0, 0),                            /* +0 */
        Make(1, 0, 0),                            /* -0 */
        Make(0, 0, 1),                            /* the smallest denormal */
        Make(1, 0, TOP_BIT - 1),                  /* the largest denormal */
        One,
        Make(1, Bias + 1, 0xC000000000000000u),   /* -3 */
        Make(0, Infinite - 1, ALL_ONES),          /* the largest normal */
        Make(0, Infinite, TOP_BIT),               /* +infinity */
        Make(1, Infinite, TOP_BIT),               /* -infinity */
        Make(0, Infinite, 0xC000000000000123u),   /* a quiet NaN */
        Make(1, Infinite, 0xC000000000000000u),   /* the indefinite */
        Make(0, Infinite, 0xA000000000000456u),   /* a signalling NaN */
    };
    const int Count = sizeof Kinds / sizeof Kinds[0];
    int A, B;
    Section("one value of each kind against one of each kind");
    for (A = 0; A < Count; ++A)
        for (B = 0; B < Count; ++B) {
            CaseArithmetic(Kinds[A], Kinds[B]);
            CaseAtLeast(Kinds[A], Kinds[B]);
        }
}

static void NaNChoice(void)
{
    /* Quiet against quiet, quiet against signalling (whose quieted
     * significand is the larger), signalling against signalling, the same
     * significand with both signs, the largest signalling significand. */
    const TX87 NaNs[] = {
        Make(0, Infinite, 0xC000000000000123u),
        Make(1, Infinite, 0xC000000000000456u),
        Make(0, Infinite, 0xA000000000000789u),
        Make(1, Infinite, 0xA000000000000789u),
        Make(0, Infinite, 0xBFFFFFFFFFFFFFFFu),
        Make(1, Infinite, 0xC000000000000000u),
    };
    const int Count = sizeof NaNs / sizeof NaNs[0];
    int A, B;
    Section("the NaN the x87 chooses between two");
    for (A = 0; A < Count; ++A)
        for (B = 0; B < Count; ++B)
            CaseArithmetic(NaNs[A], NaNs[B]);
}

/* The smaller addend at each distance that moves its bits across the
 * rounding point: below the last place, into the sticky bit, past both
 * words. */
static void AdditionRounding(void)
{
    const int Distances[] = {1, 2, 31, 32, 33, 62, 63, 64, 65, 66, 67, 100, 126, 127, 128, 129, 200};
    const uint64_t Smaller[] = {TOP_BIT, TOP_BIT | 1, ALL_ONES, 0xC000000000000000u};
    const int DistanceCount = sizeof Distances / sizeof Distances[0];
    const int SmallerCount = sizeof Smaller / sizeof Smaller[0];
    int D, S;
    Section("addends apart by each distance: ties at the last place, sticky bits, borrows");
    for (D = 0; D < DistanceCount; ++D)
        for (S = 0; S < SmallerCount; ++S) {
            const TX87 Larger = Make(0, Bias, (D + S) % 2 == 0 ? TOP_BIT | 1 : RandomSignificand());
            const TX87 Small = Make(0, (uint16_t)(Bias - Distances[D]), Smaller[S]);
            CaseAdd(Larger, Small);
            CaseSubtract(Larger, Small);
            CaseAdd(Negate(Small), Larger);
        }

    Section("ties at the last place and carries into the exponent");
    CaseAdd(One, Power(-64));                                       /* tie, even: stays */
    CaseAdd(Make(0, Bias, TOP_BIT | 1), Power(-64));                /* tie, odd: up */
    CaseAdd(One, Make(0, Bias - 64, TOP_BIT | 1));                  /* above the tie */
    CaseAdd(One, Make(0, Bias - 65, ALL_ONES));                     /* below it */
    CaseSubtract(One, Power(-65));                                  /* tie below 1 */
    CaseSubtract(One, Power(-64));                                  /* exact, just below 1 */
    CaseSubtract(One, Make(0, Bias - 65, TOP_BIT | 1));
    CaseSubtract(One, Make(0, Bias - 1, ALL_ONES));                 /* cancels all but one bit */
    CaseAdd(Make(0, Bias, ALL_ONES), Power(-64));                   /* tie on all ones: to 2 */
    CaseAdd(Make(0, Bias, ALL_ONES), Power(-63));                   /* exactly 2 */
    CaseAdd(Make(0, Bias, ALL_ONES), Make(0, Bias, ALL_ONES));      /* carry, odd bit shifted out */
    CaseAdd(Make(0, Bias, ALL_ONES), Make(0, Bias, TOP_BIT | 1));
    CaseAdd(Make(0, Bias, 0xC000000000000001u), Make(0, Bias, 0xC000000000000000u));
    CaseAdd(Make(0, Bias, 0xC000000000000001u), Make(0, Bias, 0xC000000000000002u));
    CaseAdd(Make(0, Infinite - 1, ALL_ONES), Make(0, Infinite - 1 - 64, TOP_BIT));   /* to infinity */
    CaseAdd(Make(0, Infinite - 1, ALL_ONES), Make(0, Infinite - 1 - 65, ALL_ONES));  /* stays */
    CaseAdd(Make(1, Infinite - 1, ALL_ONES), Make(1, Infinite - 1, TOP_BIT));
    CaseSubtract(Make(0, Infinite - 1, ALL_ONES), Make(1, Infinite - 1, ALL_ONES));

    Section("cancellation and the sign of zero");
    CaseSubtract(One, One);
    CaseAdd(Negate(One), One);
    CaseSubtract(Negate(One), Negate(One));
    CaseSubtract(Make(1, 0, 5), Make(1, 0, 5));
    CaseSubtract(Make(0, Bias, TOP_BIT | 1), One);
    CaseSubtract(Make(0, Bias + 1, TOP_BIT), Make(0, Bias, ALL_ONES));
    CaseSubtract(Make(0, Bias, 0x8000000000000003u), Make(0, Bias - 1, 0xFFFFFFFFFFFFFFFFu));
    CaseSubtract(Make(0, Bias + 64, TOP_BIT), Make(0, Bias + 63, ALL_ONES));
    CaseAdd(Make(0, Bias, 0x9234567812345678u), Make(1, Bias, 0x9234567812345677u));
    CaseSubtract(Make(0, Bias + 40, 0xF0F0F0F0F0F0F0F0u), Make(0, Bias + 40, 0xF0F0F0F0F0F0F0F1u));
}

/* x * y of exactly 65 bits, both odd: shifted to two significands, their
 * product lies exactly halfway between two values; of 66 bits it lies just
 * above or below. */
static void ProductRounding(void)
{
    int Case;
    Section("products on a tie at the last place, and just beside it");
    for (Case = 0; Case < 120; ++Case) {
        const int Wanted = Case < 80 ? 65 : 66;
        const int XBits = RandomPick(2, 63);
        const int YBits = 66 - XBits;
        uint64_t X, Y;
        unsigned __int128 Product;
        do {
            X = ((RandomBits() >> (64 - XBits)) | ((uint64_t)1 << (XBits - 1)) | 1);
            Y = ((RandomBits() >> (64 - YBits)) | ((uint64_t)1 << (YBits - 1)) | 1);
            Product = (unsigned __int128)X * Y;
        } while ((Product >> (Wanted - 1)) != 1);
        CaseMultiply(Make(RandomPick(0, 1), (uint16_t)(Bias + RandomPick(-30, 30)), Normalised(X)),
                     Make(RandomPick(0, 1), (uint16_t)(Bias + RandomPick(-30, 30)), Normalised(Y)));
    }

    Section("products that round up into the next power of two");
    {
        /* 2^65 - 1 = 31 * 8191 * 145295143558111: a tie on 64 ones. */
        const uint64_t X = 31 * 8191;
        const uint64_t Y = (uint64_t)(((((unsigned __int128)1) << 65) - 1) / X);
        CaseMultiply(Make(0, Bias, Normalised(X)), Make(0, Bias, Normalised(Y)));
        CaseMultiply(Make(1, Bias + 5, Normalised(X)), Make(0, Bias - 9, Normalised(Y)));
    }
    for (Case = 0; Case < 24; ++Case) {
        /* a * b in the last half unit below 2^127 or 2^128, from above. */
        const int Upper = Case % 2;
        const unsigned __int128 Limit = (unsigned __int128)1 << (127 + Upper);
        const unsigned __int128 From = Limit - ((unsigned __int128)1 << (62 + Upper));
        uint64_t A, B;
        unsigned __int128 Product;
        do {
            A = TOP_BIT | RandomBits();
            if (Upper)
                A |= 0xFFFFFFFF00000000u;
            B = (uint64_t)((From + A - 1) / A);
            Product = (unsigned __int128)A * B;
        } while ((B >> 63) == 0 || Product >= Limit);
        CaseMultiply(Make(0, Bias, A), Make(Case % 3 == 0, Bias + 1, B));
    }
    CaseMultiply(Make(0, Bias, ALL_ONES), Make(0, Bias, ALL_ONES));
    CaseMultiply(Make(0, Bias, ALL_ONES), Make(0, Bias, TOP_BIT | 1));
    CaseMultiply(Make(0, Bias, TOP_BIT | 1), Make(0, Bias, TOP_BIT | 1));
}

/* The denormals' last place: A's significand with its kept bits even or odd
 * and the bits shifted out exactly half, just above or just below, scaled
 * by a power of two into a denormal that keeps 64 - Shift bits (none from
 * 64 on). Multiplication and division both round there only. */
static void DenormalRounding(void)
{
    const int Shifts[] = {1, 2, 3, 31, 32, 33, 62, 63, 64, 65, 66};
    const int ShiftCount = sizeof Shifts / sizeof Shifts[0];
    int S, Kind;
    Section("results below the normals: ties and carries at the denormals' last place");
    for (S = 0; S < ShiftCount; ++S) {
        const int Shift = Shifts[S];
        /* From 64 on nothing is kept: a tie or above it. */
        for (Kind = 0; Kind < (Shift < 64 ? 5 : 3); ++Kind) {
            /* What is shifted out, and the kept bits. */
            const uint64_t Half = Shift <= 64 ? (uint64_t)1 << (Shift - 1) : 0;
            const uint64_t Out = Kind == 2 ? Half | 1 : Kind == 3 ? Half - 1 : Half;
            const uint64_t KeptMask = Shift < 64 ? ALL_ONES << Shift : 0;
            uint64_t Kept = (RandomBits() | TOP_BIT) & KeptMask;
            uint64_t Significand;
            if (Shift < 64)
                Kept = Kind == 0 ? Kept & ~((uint64_t)1 << Shift) : Kind == 4 ? KeptMask : Kept | ((uint64_t)1 << Shift);
            Significand = Shift <= 64 ? Kept | Out : RandomSignificand();
            if (Shift == 64 && Kind == 3)
                Significand = ALL_ONES >> 1 | TOP_BIT;
            /* The significand times 2^(-16382 - Shift): 2^-100 times
             * 2^(-16282 - Shift), or over 2^(16282 + Shift). */
            CaseMultiply(Make(Kind == 1, Bias - 100, Significand | TOP_BIT), Power(1 - Bias + 100 - Shift));
            CaseDivide(Make(Kind == 4, Bias - 100, Significand | TOP_BIT), Power(Bias - 1 - 100 + Shift));
        }
    }
    Section("products below the normals just above a tie, by bits beyond the first 64");
    for (S = 0; S < ShiftCount && Shifts[S] < 63; ++S) {
        /* (2^63 + 2^(Shift-1) - 1) * (2^63 + 1): the upper 64 bits of the
         * product end in a tie at the denormal's last place, and its lower
         * 64 bits are not zero. */
        const int Shift = Shifts[S];
        /* 2^(-16282 - Shift), as in the ties above. */
        const TX87 Scale = Power(1 - Bias + 100 - Shift);
        if (Shift < 2)
            continue;
        CaseMultiply(Make(S % 2, Bias - 100, TOP_BIT + ((uint64_t)1 << (Shift - 1)) - 1),
                     Make(0, (uint16_t)Field(Scale), TOP_BIT | 1));
    }
    Section("gradual underflow: denormal operands and results");
    CaseAdd(Make(0, 0, 0x4000000000000000u), Make(0, 0, 0x4000000000000000u));    /* into the normals */
    CaseAdd(Make(0, 0, TOP_BIT - 1), Make(0, 0, 1));
    CaseSubtract(Make(0, 1, TOP_BIT), Make(0, 0, 1));                            /* out of them */
    CaseSubtract(Make(0, 1, TOP_BIT), Make(0, 0, TOP_BIT - 1));
    CaseSubtract(Make(0, 2, TOP_BIT | 1), Make(0, 1, ALL_ONES));
    CaseMultiply(Make(0, 0, 1), Power(64));
    CaseMultiply(Make(0, 0, 3), Power(-1));
    CaseMultiply(Make(1, 0, 0x0123456789ABCDEFu), Make(0, Bias + 10, 0xFEDCBA9876543210u));
    CaseMultiply(Make(0, 0, 1), Make(0, 0, 1));                                  /* to zero */
    CaseMultiply(Make(0, 0, 1), Make(1, Bias - 1, TOP_BIT | 1));                  /* above half the smallest */
    CaseMultiply(Make(0, 1, TOP_BIT), Make(0, Bias - 1, ALL_ONES));
    CaseDivide(Make(0, 0, 1), Power(1));                                          /* a tie to zero */
    CaseDivide(Make(0, 0, 3), Power(1));                                          /* a tie to even */
    CaseDivide(Make(0, 1, TOP_BIT), Make(0, Bias + 1, 0xC000000000000000u));
    CaseDivide(Make(0, 0, 0x0000000100000001u), Make(0, 0, 3));
    CaseDivide(One, Make(0, 0, 1));                                               /* to infinity */
    CaseDivide(Make(0, Bias - 16000, 0xDEADBEEF01234567u), Make(0, 0, 0x00000000FFFFFFFFu));
    CaseDivide(Make(0, 0, 0x7FFFFFFFFFFFFFFFu), Make(0, Bias, ALL_ONES));
    for (S = 0; S < 60; ++S) {
        /* Exponents that put the exact result among the denormals. */
        const int Sum = RandomPick(-Bias - 66, -Bias + 2);
        const int AExponent = RandomPick(-8000, -100);
        CaseMultiply(Make(RandomPick(0, 1), (uint16_t)(Bias + AExponent), RandomSignificand()),
                     Make(RandomPick(0, 1), (uint16_t)(Bias + Sum - AExponent), RandomSignificand()));
        CaseDivide(Make(RandomPick(0, 1), (uint16_t)(Bias + AExponent), RandomSignificand()),
                   Make(RandomPick(0, 1), (uint16_t)(Bias + AExponent - Sum), RandomSignificand()));
    }
}

static void Overflow(void)
{
    int Case;
    Section("results beyond the largest value");
    CaseMultiply(Make(0, Infinite - 1, ALL_ONES), One);
    CaseMultiply(Make(0, Infinite - 1, ALL_ONES), Make(0, Bias, TOP_BIT | 1));
    CaseMultiply(Make(1, Infinite - 1, TOP_BIT), Power(1));
    CaseMultiply(Make(0, Bias + 8191, TOP_BIT), Make(0, Bias + 8192, TOP_BIT));
    CaseMultiply(Make(0, Bias + 8191, ALL_ONES), Make(1, Bias + 8192, ALL_ONES));
    CaseDivide(Make(0, Infinite - 1, ALL_ONES), Make(0, Bias - 1, ALL_ONES));
    CaseDivide(Make(0, Infinite - 1, ALL_ONES), Make(0, Bias - 1, TOP_BIT));
    CaseDivide(Make(1, Infinite - 1, TOP_BIT), Make(0, Bias - 1, TOP_BIT));
    CaseDivide(Make(0, Bias + 16000, TOP_BIT), Make(0, Bias - 400, TOP_BIT | 1));
    for (Case = 0; Case < 40; ++Case) {
        /* Exponents whose exact result lies near the largest. */
        const int Sum = RandomPick(Bias - 1, Bias + 1);
        const int AExponent = RandomPick(100, 16000);
        CaseMultiply(Make(RandomPick(0, 1), (uint16_t)(Bias + AExponent), RandomSignificand()),
                     Make(RandomPick(0, 1), (uint16_t)(Bias + Sum - AExponent), RandomSignificand()));
        CaseDivide(Make(RandomPick(0, 1), (uint16_t)(Bias + AExponent), RandomSignificand()),
                   Make(RandomPick(0, 1), (uint16_t)(Bias + AExponent - Sum), RandomSignificand()));
    }
}

static void Comparison(void)
{
    int Case;
    Section("comparison: neighbours, signed zeros, denormals");
    {
        const TX87 Pairs[][2] = {
            {Make(0, 0, 0), Make(1, 0, 0)},
            {Make(0, 0, 1), Make(0, 0, 0)},
            {Make(1, 0, 1), Make(1, 0, 0)},
            {Make(1, 0, 1), Make(0, 0, 0)},
            {Make(0, 1, TOP_BIT), Make(0, 0, TOP_BIT - 1)},
            {Make(1, 1, TOP_BIT), Make(1, 0, TOP_BIT - 1)},
            {Make(0, Bias, TOP_BIT | 1), One},
            {Make(0, Bias - 1, ALL_ONES), One},
            {Negate(One), One},
            {Make(0, Infinite - 1, ALL_ONES), Make(0, Infinite, TOP_BIT)},
            {Make(1, Infinite, TOP_BIT), Make(1, Infinite - 1, ALL_ONES)},
            {Make(0, Infinite, 0xC000000000000000u), Make(0, Infinite, 0xC000000000000000u)},
            {Make(0, Infinite, 0xA000000000000000u), Make(0, Infinite, TOP_BIT)},
        };
        const int Count = sizeof Pairs / sizeof Pairs[0];
        for (Case = 0; Case < Count; ++Case) {
            CaseAtLeast(Pairs[Case][0], Pairs[Case][1]);
            CaseAtLeast(Pairs[Case][1], Pairs[Case][0]);
            CaseAtLeast(Negate(Pairs[Case][0]), Negate(Pairs[Case][1]));
            CaseAtLeast(Pairs[Case][0], Pairs[Case][0]);
        }
    }
    Section("comparison of random values");
    for (Case = 0; Case < 120; ++Case) {
        const TX87 A = RandomValue();
        TX87 B = RandomNear(A);
        if (Case % 4 == 0) {
            /* The same magnitude with either sign, or a neighbour. */
            B = Case % 8 == 0 ? Negate(A) : A;
            /* Not onto a carry: a denormal's would make a pseudo-denormal. */
            if (Case % 3 == 0 && Field(A) != Infinite && (B.Significand & (TOP_BIT - 1)) != TOP_BIT - 1)
                ++B.Significand;
        }
        CaseAtLeast(A, B);
    }
}

static void RandomArithmetic(void)
{
    int Case;
    Section("random operands");
    for (Case = 0; Case < 200; ++Case) {
        const TX87 A = RandomValue();
        CaseAdd(A, RandomNear(A));
        CaseSubtract(A, RandomNear(A));
        CaseMultiply(A, RandomNear(A));
        CaseDivide(A, RandomNear(A));
    }
}

void ArithmeticCases(void)
{
    SpecialValues();
    NaNChoice();
    AdditionRounding();
    ProductRounding();
    DenormalRounding();
    Overflow();
    Comparison();
    RandomArithmetic();
}
