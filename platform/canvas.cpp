/*
 * Draws shapes and text through GDI on a device context obtained on first use. The setters of pen,
 * brush and font only record a value and raise a changed flag; the GDI objects are made later,
 * when a drawing method calls Handle, which brings the tools up to date before it returns the
 * context. A new tool is selected before the one it replaces is freed. Thick outlines are painted
 * as filled shapes with the stock DC pen and brush, after which the canvas's own tools are
 * selected again.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <utility>

#include "platform/screen.h"

namespace {

std::wstring Widen(std::string_view Text)
{
    // UTF-16 never needs more units than UTF-8 has bytes (two bytes give one unit, four give two),
    // so a single conversion into a buffer of the input's length is enough. An empty input or a
    // failure returns 0 and gives an empty string.
    std::wstring Wide(Text.size(), L'\0');
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(),
                                           static_cast<int>(Wide.size()));
    Wide.resize(std::max(Length, 0));
    return Wide;
}

} // namespace

int FontPixelHeight(int Size)
{
    // MulDiv rounds to the nearest pixel: 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67,
    // so 11.
    return MulDiv(Size, Screen->PixelsPerInch(), 72);
}

void TPen::SetColor(TColor Value)
{
    if (Value != FColor) {
        FColor = Value;
        FChanged = true;
    }
}

void TPen::SetWidth(int Value)
{
    if (Value >= 1 && Value != FWidth) {
        FWidth = Value;
        FChanged = true;
    }
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value != FStyle) {
        FStyle = Value;
        FChanged = true;
    }
}

void TBrush::SetColor(TColor Value)
{
    // Assigning a colour also turns a clear brush solid, even when the colour is the one it
    // already had.
    if (Value != FColor || FStyle == bsClear) {
        FColor = Value;
        FStyle = bsSolid;
        FChanged = true;
    }
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value != FStyle) {
        FStyle = Value;
        FChanged = true;
    }
}

void TFont::SetName(std::string_view Value)
{
    if (Value != FName) {
        FName = Value;
        FChanged = true;
    }
}

void TFont::SetSize(int Value)
{
    if (Value >= 1 && Value != FSize) {
        FSize = Value;
        FChanged = true;
    }
}

TCanvas::~TCanvas()
{
    SetHandle(nullptr);
}

HDC TCanvas::Handle()
{
    if (FHandle == nullptr)
        CreateHandle();
    if (FHandle != nullptr) {
        RequirePen();
        RequireBrush();
        RequireFont();
        Changing();
    }
    return FHandle;
}

void TCanvas::SetHandle(HDC Value)
{
    if (Value == FHandle)
        return;
    // The selections are undone first, so that the context being left no longer holds this
    // canvas's pen, brush and font.
    FPenSelection.Restore();
    FBrushSelection.Restore();
    FFontSelection.Restore();
    FHandle = Value;
}

void TCanvas::RequirePen()
{
    // An unchanged pen is not enough: without an active selection, as on first use, it must still
    // be selected into the context.
    if (!Pen.FChanged && FPenSelection.Active())
        return;
    TPenObject Object;
    HGDIOBJ Selected = GetStockObject(NULL_PEN);
    if (Pen.FStyle == psSolid) {
        Object = TPenObject(CreatePen(PS_SOLID, Pen.FWidth, ColorToRGB(Pen.FColor)));
        Selected = Object.Handle();
    }
    if (FPenSelection.Active())
        FPenSelection.Replace(Selected);
    else
        FPenSelection = TSelection(FHandle, Selected);
    // The replaced pen is no longer selected and goes now.
    FPenObject = std::move(Object);
    // This may be the stock null pen, which FPenObject does not own; RestoreTools selects whatever
    // is recorded here.
    FSelectedPen = Selected;
    Pen.FChanged = false;
}

void TCanvas::RequireBrush()
{
    if (!Brush.FChanged && FBrushSelection.Active())
        return;
    TBrushObject Object;
    HGDIOBJ Selected = GetStockObject(NULL_BRUSH);
    if (Brush.FStyle == bsSolid) {
        Object = TBrushObject(CreateSolidBrush(ColorToRGB(Brush.FColor)));
        Selected = Object.Handle();
    }
    if (FBrushSelection.Active())
        FBrushSelection.Replace(Selected);
    else
        FBrushSelection = TSelection(FHandle, Selected);
    FBrushObject = std::move(Object);
    FSelectedBrush = Selected;
    Brush.FChanged = false;
}

void TCanvas::RequireFont()
{
    if (!Font.FChanged && FFontSelection.Active())
        return;
    LOGFONTW Description{};
    Description.lfHeight = -FontPixelHeight(Font.FSize);
    Description.lfWeight = FW_NORMAL;
    Description.lfCharSet = DEFAULT_CHARSET;
    Description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    Description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Description.lfQuality = DEFAULT_QUALITY;
    Description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring Name = Widen(Font.FName);
    // At most LF_FACESIZE - 1 units are copied, and the zeroed structure supplies the terminator.
    Name.copy(Description.lfFaceName, LF_FACESIZE - 1);
    TFontObject Object(CreateFontIndirectW(&Description));
    if (FFontSelection.Active())
        FFontSelection.Replace(Object.Handle());
    else
        FFontSelection = TSelection(FHandle, Object.Handle());
    FFontObject = std::move(Object);
    Font.FChanged = false;
}

// The stock DC pen and brush take their colours from the context, so recolouring them creates no
// object. Handle must have run before, and RestoreTools must follow: the changed flags do not
// record this switch, so later drawing would keep these tools.
void TCanvas::UseDCTools(COLORREF PenColor, COLORREF BrushColor)
{
    SetDCPenColor(FHandle, PenColor);
    SetDCBrushColor(FHandle, BrushColor);
    FPenSelection.Replace(GetStockObject(DC_PEN));
    FBrushSelection.Replace(GetStockObject(DC_BRUSH));
}

void TCanvas::RestoreTools()
{
    FPenSelection.Replace(FSelectedPen);
    FBrushSelection.Replace(FSelectedBrush);
}

// With corners at 10 and 20, a width of 3 gives 9 to 21 and a width of 4 gives 8 to 21; a width of
// 1 leaves the box as it is.
RECT TCanvas::OutlineBox(int X1, int Y1, int X2, int Y2, int Width)
{
    // GDI takes the corners in either order.
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    // The pen is centred on the 1-pixel outline, which runs along the box's
    // last column and row; an even width leans outward by one pixel at the
    // top and left.
    return {X1 - Width / 2, Y1 - Width / 2, X2 + (Width - 1) / 2, Y2 + (Width - 1) / 2};
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    HDC DC = Handle();
    const int Width = Pen.FWidth;
    if (Pen.FStyle != psSolid || Width == 1) {
        ::Rectangle(DC, X1, Y1, X2, Y2);
        return;
    }
    // Four bands of the pen's colour around the brush's interior, each pixel
    // written once.
    const RECT Outer = OutlineBox(X1, Y1, X2, Y2, Width);
    const COLORREF PenColor = ColorToRGB(Pen.FColor);
    UseDCTools(PenColor, PenColor);
    // The clamps keep the bands from overlapping when the pen is thicker than the box. A box from
    // 0 to 2 with a width of 5 has an outer box from -2 to 4: the top band takes -2 to 3, the
    // bottom band 3 to 4, and the sides and interior get no height.
    const LONG InnerTop = std::min<LONG>(Outer.top + Width, Outer.bottom);
    const LONG InnerBottom = std::max<LONG>(Outer.bottom - Width, InnerTop);
    const LONG InnerLeft = std::min<LONG>(Outer.left + Width, Outer.right);
    const LONG InnerRight = std::max<LONG>(Outer.right - Width, InnerLeft);
    PatBlt(DC, Outer.left, Outer.top, Outer.right - Outer.left, InnerTop - Outer.top, PATCOPY);
    PatBlt(DC, Outer.left, InnerBottom, Outer.right - Outer.left, Outer.bottom - InnerBottom, PATCOPY);
    PatBlt(DC, Outer.left, InnerTop, InnerLeft - Outer.left, InnerBottom - InnerTop, PATCOPY);
    PatBlt(DC, InnerRight, InnerTop, Outer.right - InnerRight, InnerBottom - InnerTop, PATCOPY);
    if (Brush.FStyle == bsSolid) {
        SetDCBrushColor(DC, ColorToRGB(Brush.FColor));
        PatBlt(DC, InnerLeft, InnerTop, InnerRight - InnerLeft, InnerBottom - InnerTop, PATCOPY);
    }
    RestoreTools();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    HDC DC = Handle();
    const int Width = Pen.FWidth;
    // A ring with a clear middle has no fill to draw it with.
    if (Pen.FStyle != psSolid || Width == 1 || Brush.FStyle != bsSolid) {
        ::Ellipse(DC, X1, Y1, X2, Y2);
        return;
    }
    // A disc of the pen's colour, then the interior in the brush's colour,
    // both as the pixels of a 1-pixel pen's ellipse with its fill.
    const RECT Outer = OutlineBox(X1, Y1, X2, Y2, Width);
    const COLORREF PenColor = ColorToRGB(Pen.FColor);
    const COLORREF BrushColor = ColorToRGB(Brush.FColor);
    UseDCTools(PenColor, PenColor);
    ::Ellipse(DC, Outer.left, Outer.top, Outer.right, Outer.bottom);
    const RECT Inner{Outer.left + Width, Outer.top + Width, Outer.right - Width, Outer.bottom - Width};
    // With equal colours the first disc is already the result; an inner box that is empty or
    // inverted means the pen covers everything.
    if (BrushColor != PenColor && Inner.left < Inner.right && Inner.top < Inner.bottom) {
        UseDCTools(BrushColor, BrushColor);
        ::Ellipse(DC, Inner.left, Inner.top, Inner.right, Inner.bottom);
    }
    RestoreTools();
}

void TCanvas::Polygon(std::span<const POINT> Points)
{
    HDC DC = Handle();
    ::Polygon(DC, Points.data(), static_cast<int>(Points.size()));
}

void TCanvas::MoveTo(int X, int Y)
{
    MoveToEx(Handle(), X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y)
{
    ::LineTo(Handle(), X, Y);
}

void TCanvas::TextOut(int X, int Y, std::string_view Text)
{
    HDC DC = Handle();
    // Text colour and background are state of the context, not of the selected font, so they are
    // set on each call and a new colour needs no new font.
    SetTextColor(DC, ColorToRGB(Font.FColor));
    if (Brush.FStyle == bsClear) {
        SetBkMode(DC, TRANSPARENT);
    } else {
        SetBkMode(DC, OPAQUE);
        SetBkColor(DC, ColorToRGB(Brush.FColor));
    }
    const std::wstring Wide = Widen(Text);
    TextOutW(DC, X, Y, Wide.data(), static_cast<int>(Wide.size()));
}
