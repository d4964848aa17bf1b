/*
 * Builds a line in a fixed buffer, tracked by FLength and not zero-terminated, until PrintLine
 * sends it out and resets it for reuse.
 */
#include "bench_text.h"

#include "semihosting.h"
#include "table/decimal_text.h"

void AppendText(TLine* Line, const char* Text)
{
    while (*Text != '\0' && Line->FLength < LineSize)
        Line->FText[Line->FLength++] = *Text++;
}

void AppendInteger(TLine* Line, int32_t Value)
{
    /* The extra place is for the terminator that AppendText stops at. */
    char Text[DecimalTextSize + 1];
    Text[DecimalText(Value, Text)] = '\0';
    AppendText(Line, Text);
}

void AppendTenths(TLine* Line, int32_t Tenths)
{
    char Fraction[3] = {'.', '0', '\0'};
    /* The sign is written apart because the whole part can lose it: -5 tenths has -5 / 10 = 0, yet
       must read "-0.5". */
    if (Tenths < 0) {
        AppendText(Line, "-");
        Tenths = -Tenths;
    }
    AppendInteger(Line, Tenths / 10);
    Fraction[1] = (char)('0' + Tenths % 10);
    AppendText(Line, Fraction);
}

void AppendCorners(TLine* Line, const TEckenrichterPoint Corners[4])
{
    int Corner = 0;
    for (; Corner < 4; ++Corner) {
        AppendText(Line, Corner == 0 ? " " : ",");
        AppendInteger(Line, Corners[Corner].X);
        AppendText(Line, ",");
        AppendInteger(Line, Corners[Corner].Y);
    }
}

void PrintLine(TLine* Line)
{
    /* The newline always fits: it takes the last place if it must. */
    if (Line->FLength == LineSize)
        --Line->FLength;
    Line->FText[Line->FLength++] = '\n';
    SemihostingWrite(SemihostingStandardOutput(), Line->FText, Line->FLength);
    Line->FLength = 0;
}
