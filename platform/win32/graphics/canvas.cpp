#include "platform/win32/graphics/canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/win32/graphics/screen.h"

namespace {

std::wstring Widen(std::string_view Text)
{
    std::wstring Wide(Text.size(), L'\0');
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(),
                                           static_cast<int>(Wide.size()));
    Wide.resize(std::max(Length, 0));
    return Wide;
}

// A box of the ring drawing, right and bottom excluded. Its edges lie up to
// a pen width beyond the int coordinates the shape was given, so they are
// worked out in 64 bits.
struct TWideBox {
    int64_t Left;
    int64_t Top;
    int64_t Right;
    int64_t Bottom;
};

// The outer box of an outline of Width pixels around the box X1..X2, Y1..Y2
// (right and bottom excluded): where a GDI pen of that width reaches.
TWideBox OutlineBox(int X1, int Y1, int X2, int Y2, int Width)
{
    // GDI takes the corners in either order.
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    // The pen is centred on the 1-pixel outline, which runs along the box's
    // last column and row; an even width leans outward by one pixel at the
    // top and left.
    return {int64_t{X1} - Width / 2, int64_t{Y1} - Width / 2, int64_t{X2} + (Width - 1) / 2,
            int64_t{Y2} + (Width - 1) / 2};
}

// GDI's coordinate space: 27 bits and a sign. Every surface lies well
// inside it, so a fill cut to it sets the same pixels, and the width and
// height of a box cut to it fit an int.
constexpr int64_t GdiCoordinateLimit = (int64_t{1} << 27) - 1;

int CutToGdiSpace(int64_t Value)
{
    return static_cast<int>(std::clamp(Value, -GdiCoordinateLimit, GdiCoordinateLimit));
}

// Fills the box with the selected brush.
void FillBox(HDC DC, const TWideBox& Box)
{
    const int Left = CutToGdiSpace(Box.Left);
    const int Top = CutToGdiSpace(Box.Top);
    const int Right = CutToGdiSpace(Box.Right);
    const int Bottom = CutToGdiSpace(Box.Bottom);
    if (Left < Right && Top < Bottom)
        PatBlt(DC, Left, Top, Right - Left, Bottom - Top, PATCOPY);
}

// GDI draws no faithful ellipse of a box beyond its coordinate space (Wine
// sets pixels far from it), so the box is cut to it too: one wholly beyond
// comes out empty, as it would lie off every surface.
void EllipseOf(HDC DC, const TWideBox& Box)
{
    ::Ellipse(DC, CutToGdiSpace(Box.Left), CutToGdiSpace(Box.Top), CutToGdiSpace(Box.Right),
              CutToGdiSpace(Box.Bottom));
}

} // namespace

int FontPixelHeight(int Size)
{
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
    FPenSelection.Restore();
    FBrushSelection.Restore();
    FFontSelection.Restore();
    FHandle = Value;
}

void TCanvas::RequirePen()
{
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
    Name.copy(Description.lfFaceName, LF_FACESIZE - 1);
    TFontObject Object(CreateFontIndirectW(&Description));
    if (FFontSelection.Active())
        FFontSelection.Replace(Object.Handle());
    else
        FFontSelection = TSelection(FHandle, Object.Handle());
    FFontObject = std::move(Object);
    Font.FChanged = false;
}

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
    const TWideBox Outer = OutlineBox(X1, Y1, X2, Y2, Width);
    const COLORREF PenColor = ColorToRGB(Pen.FColor);
    UseDCTools(PenColor, PenColor);
    const int64_t InnerTop = std::min(Outer.Top + Width, Outer.Bottom);
    const int64_t InnerBottom = std::max(Outer.Bottom - Width, InnerTop);
    const int64_t InnerLeft = std::min(Outer.Left + Width, Outer.Right);
    const int64_t InnerRight = std::max(Outer.Right - Width, InnerLeft);
    FillBox(DC, {Outer.Left, Outer.Top, Outer.Right, InnerTop});
    FillBox(DC, {Outer.Left, InnerBottom, Outer.Right, Outer.Bottom});
    FillBox(DC, {Outer.Left, InnerTop, InnerLeft, InnerBottom});
    FillBox(DC, {InnerRight, InnerTop, Outer.Right, InnerBottom});
    if (Brush.FStyle == bsSolid) {
        SetDCBrushColor(DC, ColorToRGB(Brush.FColor));
        FillBox(DC, {InnerLeft, InnerTop, InnerRight, InnerBottom});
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
    const TWideBox Outer = OutlineBox(X1, Y1, X2, Y2, Width);
    const COLORREF PenColor = ColorToRGB(Pen.FColor);
    const COLORREF BrushColor = ColorToRGB(Brush.FColor);
    UseDCTools(PenColor, PenColor);
    EllipseOf(DC, Outer);
    const TWideBox Inner{Outer.Left + Width, Outer.Top + Width, Outer.Right - Width, Outer.Bottom - Width};
    if (BrushColor != PenColor && Inner.Left < Inner.Right && Inner.Top < Inner.Bottom) {
        UseDCTools(BrushColor, BrushColor);
        EllipseOf(DC, Inner);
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
