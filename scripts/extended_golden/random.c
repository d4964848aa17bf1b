/*
 * Builds test operands in layers: RandomBits steps the static State, RandomPick reduces a draw to
 * a range, and the functions below combine picks into bit patterns, significands and whole values.
 * An added or removed draw changes the values after it.
 */
#include "random.h"

static uint64_t State = 20261217;

uint64_t RandomBits(void)
{
    uint64_t Mixed = (State += 0x9E3779B97F4A7C15u);
    Mixed = (Mixed ^ (Mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    Mixed = (Mixed ^ (Mixed >> 27)) * 0x94D049BB133111EBu;
    return Mixed ^ (Mixed >> 31);
}

int32_t RandomPick(int32_t Low, int32_t High)
{
    return Low + (int32_t)(RandomBits() % (uint64_t)(High - Low + 1));
}

uint64_t RandomPattern(void)
{
    /* Left by 4 and right by 2 leaves ones in bits 2 to 61; a right shift no smaller than the left
       one leaves a run from bit 0. */
    return ALL_ONES << RandomPick(0, 63) >> RandomPick(0, 63);
}

uint64_t RandomSignificand(void)
{
    switch (RandomPick(0, 3)) {
    case 0: return TOP_BIT | RandomPattern();
    case 1: return TOP_BIT | (RandomBits() & RandomPattern());
    default: return TOP_BIT | RandomBits();
    }
}

TX87 RandomValue(void)
{
    const int Negative = RandomPick(0, 1);
    switch (RandomPick(0, 11)) {
    /* The shift by at least 1 keeps the top bit clear, as exponent field 0 needs. */
    case 0: return Make(Negative, 0, RandomBits() >> RandomPick(1, 63));
    case 1: return Make(Negative, (uint16_t)RandomPick(1, 80), RandomSignificand());
    case 2: return Make(Negative, (uint16_t)RandomPick(Infinite - 81, Infinite - 1), RandomSignificand());
    case 3:
        /* The final 1 keeps a NaN's fraction from being zero, which would make it an infinity. */
        return Make(Negative, Infinite, RandomPick(0, 2) == 0 ? TOP_BIT : TOP_BIT | (RandomBits() >> 1) | 1);
    case 4: return Make(Negative, 0, 0);
    default: return Make(Negative, (uint16_t)RandomPick(Bias - 200, Bias + 200), RandomSignificand());
    }
}

TX87 RandomNear(TX87 Other)
{
    const int32_t OtherField = Field(Other);
    int32_t Shifted;
    uint64_t Significand;
    if (RandomPick(0, 4) == 0 || OtherField == 0 || OtherField == Infinite)
        return RandomValue();
    Shifted = OtherField + RandomPick(-70, 70);
    if (Shifted < 1)
        Shifted = 1;
    if (Shifted > Infinite - 1)
        Shifted = Infinite - 1;
    /* A shift by 30 lets the low 34 bits flip, one by 63 only the lowest, so the upper bits cancel
       in a subtraction. */
    Significand = RandomPick(0, 1) == 0 ? Other.Significand ^ (RandomBits() >> RandomPick(30, 63)) : RandomSignificand();
    return Make(RandomPick(0, 1), (uint16_t)Shifted, Significand | TOP_BIT);
}
