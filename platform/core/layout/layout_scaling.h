// How a form stored at one screen resolution fits another: its font is
// converted to the screen's pixels per inch, and when text then comes out at
// another height than stored, the client area and every control grow or
// shrink by the ratio of the two text heights. Includes no Windows header.
#pragma once

#include <cstdint>
#include <functional>

// Number * Numerator / Denominator, rounded half away from zero, without
// overflow in between (the rounding of Win32's MulDiv). Denominator > 0.
int32_t ScaleValue(int32_t Number, int32_t Numerator, int32_t Denominator);

struct TBounds {
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// Scales the edges rather than the sizes, so controls that touch keep touching.
TBounds ScaleBounds(TBounds Bounds, int32_t Numerator, int32_t Denominator);

struct TLayoutScale {
    int32_t FontHeight;   // the font's height at the screen's resolution
    int32_t Numerator;    // the new text height; equal to Denominator when
    int32_t Denominator;  // nothing is to be scaled
    bool Scales() const { return Numerator != Denominator; }
};

// MeasureTextHeight tells the text height on the screen of the font at a
// given font height. Stored values are positive.
TLayoutScale ScaleForScreen(int32_t FontHeight, int32_t StoredPixelsPerInch, int32_t StoredTextHeight,
                            int32_t ScreenPixelsPerInch, const std::function<int32_t(int32_t)>& MeasureTextHeight);
