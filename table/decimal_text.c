/*
 * Peels decimal digits off the magnitude from the low end, then copies them out in reverse behind
 * the sign.
 */
#include "table/decimal_text.h"

uint32_t DecimalText(int32_t Value, char Text[DecimalTextSize])
{
    /* The magnitude in unsigned arithmetic, where INT32_MIN has one. */
    uint32_t Magnitude = Value < 0 ? 0u - (uint32_t)Value : (uint32_t)Value;
    char Reversed[DecimalTextSize];
    uint32_t Digits = 0;
    uint32_t Length = 0;
    /* Runs once even for 0, which gives "0". */
    do {
        Reversed[Digits++] = (char)('0' + Magnitude % 10);
        Magnitude /= 10;
    } while (Magnitude != 0);
    if (Value < 0)
        Text[Length++] = '-';
    while (Digits > 0)
        Text[Length++] = Reversed[--Digits];
    return Length;
}
