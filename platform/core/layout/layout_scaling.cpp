/*
 * Integer arithmetic for refitting a stored form to another screen. ScaleValue does the rounding
 * for the other two functions.
 */
#include "platform/core/layout/layout_scaling.h"

int32_t ScaleValue(int32_t Number, int32_t Numerator, int32_t Denominator)
{
    // The quotient is narrowed back to 32 bits unchecked, so it must fit.
    const int64_t Product = int64_t{Number} * Numerator;
    const int64_t Half = Denominator / 2;
    // Division truncates toward zero, so the half takes the product's sign: -11 * 120 / 96 gives
    // (-1320 - 48) / 96 = -14.
    const int64_t Rounded = Product >= 0 ? (Product + Half) / Denominator : (Product - Half) / Denominator;
    return static_cast<int32_t>(Rounded);
}

TBounds ScaleBounds(TBounds Bounds, int32_t Numerator, int32_t Denominator)
{
    const int32_t Left = ScaleValue(Bounds.Left, Numerator, Denominator);
    const int32_t Top = ScaleValue(Bounds.Top, Numerator, Denominator);
    // At 3/2, Left 3 and Width 5 give edges 5 and 12, so Width 7; a neighbour at 8 starts at 12.
    const int32_t Right = ScaleValue(Bounds.Left + Bounds.Width, Numerator, Denominator);
    const int32_t Bottom = ScaleValue(Bounds.Top + Bounds.Height, Numerator, Denominator);
    return {Left, Top, Right - Left, Bottom - Top};
}

TLayoutScale ScaleForScreen(int32_t FontHeight, int32_t StoredPixelsPerInch, int32_t StoredTextHeight,
                            int32_t ScreenPixelsPerInch, const std::function<int32_t(int32_t)>& MeasureTextHeight)
{
    if (ScreenPixelsPerInch == StoredPixelsPerInch)
        return {FontHeight, StoredTextHeight, StoredTextHeight};
    const int32_t ScreenFontHeight = ScaleValue(FontHeight, ScreenPixelsPerInch, StoredPixelsPerInch);
    const int32_t TextHeight = MeasureTextHeight(ScreenFontHeight);
    // A font that measures nothing must not collapse the window.
    return {ScreenFontHeight, TextHeight > 0 ? TextHeight : StoredTextHeight, StoredTextHeight};
}
