#include "pixel_view/pixel_view.h"

#include <cstring>

TRgb ToRgb(COLORREF Color)
{
    return {GetRValue(Color), GetGValue(Color), GetBValue(Color)};
}

std::ostream& operator<<(std::ostream& Stream, const TRgb& Color)
{
    return Stream << "rgb(" << int(Color.R) << ", " << int(Color.G) << ", " << int(Color.B) << ")";
}

TPixelView::TPixelView(COLORREF Fill) : FFill(ToRgb(Fill))
{
    // The surface is written through its rows only: its image is selected
    // into this view's DC, so its own canvas must stay unused.
    FSurface.SetSize(Left + Size + Margin, Top + Size + Margin);
    for (int Y = 0; Y < FSurface.Height(); ++Y) {
        uint8_t* Row = FSurface.ScanLine(Y);
        for (int X = 0; X < FSurface.Width(); ++X) {
            Row[3 * X] = FFill.B;
            Row[3 * X + 1] = FFill.G;
            Row[3 * X + 2] = FFill.R;
        }
    }
}

TPixelView::~TPixelView()
{
    SetHandle(nullptr);
}

void TPixelView::CreateHandle()
{
    FDC = TMemoryDC(nullptr);
    FSurfaceSelection = TSelection(FDC.Handle(), FSurface.Handle());
    SetViewportOrgEx(FDC.Handle(), Left, Top, nullptr);
    // Clip regions are in device coordinates; the DC keeps its own copy.
    TRegionObject Box(CreateRectRgn(Left, Top, Left + Size, Top + Size));
    SelectClipRgn(FDC.Handle(), Box.Handle());
    SetHandle(FDC.Handle());
}

TRgb TPixelView::Pixel(int X, int Y)
{
    const uint8_t* P = FSurface.ScanLine(Top + Y) + 3 * (Left + X);
    return {P[2], P[1], P[0]};
}

bool TPixelView::MarginUntouched()
{
    for (int Y = -Top; Y < Size + Margin; ++Y) {
        for (int X = -Left; X < Size + Margin; ++X) {
            if (X >= 0 && X < Size && Y >= 0 && Y < Size)
                continue;
            if (!(Pixel(X, Y) == FFill))
                return false;
        }
    }
    return true;
}
