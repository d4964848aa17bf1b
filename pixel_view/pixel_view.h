// A paint box's canvas as a window gives it, over memory: the DC of a larger
// surface with its origin moved to the box's top-left corner and its drawing
// clipped to the box's 256 x 256 pixels. The surface around the box keeps
// its fill colour unless something draws past the clipping.
#pragma once

#include <windows.h>

#include <cstdint>
#include <ostream>

#include "platform/win32/graphics/bitmap.h"
#include "platform/win32/graphics/canvas.h"
#include "platform/win32/graphics/gdi_object.h"

struct TRgb {
    uint8_t R, G, B;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

TRgb ToRgb(COLORREF Color);
std::ostream& operator<<(std::ostream& Stream, const TRgb& Color);

class TPixelView : public TCanvas {
public:
    static constexpr int Size = 256;
    // Where the box lies in the surface, and the surface's margin around it.
    static constexpr int Left = 20;
    static constexpr int Top = 12;
    static constexpr int Margin = 40;

    explicit TPixelView(COLORREF Fill = RGB(0, 200, 0));
    ~TPixelView() override;

    // A pixel in view coordinates; the margin around the box is reachable.
    TRgb Pixel(int X, int Y);
    // Whether every pixel of the surface outside the box still has the fill.
    bool MarginUntouched();

protected:
    void CreateHandle() override;

private:
    TRgb FFill;
    TBitmap FSurface;
    TMemoryDC FDC;
    TSelection FSurfaceSelection;
};
