// The drawing surface of the component layer: a device context together
// with a pen, a brush and a font whose settings persist from one drawing
// call to the next.
//
// Where the DC comes from is up to the derived canvas (a bitmap's memory DC,
// the window DC of a windowless control, a test's own DC):
// - Handle() calls CreateHandle() whenever the canvas has no DC; the
//   override obtains one and passes it to SetHandle().
// - SetHandle(DC) moves the canvas's pen, brush and font to DC and gives the
//   previous DC its own objects back; SetHandle(nullptr) leaves the canvas
//   without a DC. A derived canvas calls SetHandle(nullptr) before it
//   releases or deletes its DC, in its destructor too, so that no DC goes
//   with one of the canvas's objects selected.
//
// A setting's change reaches the DC at the next call that uses the tool: a
// new GDI object is made, selected, and the one it replaces deleted. System
// colours are read when that object is made (and, for text, at each call).
//
// Outlines wider than a pixel are drawn as fills of the same ring: GDI
// strokes a wide pen as a polygon, which under Wine makes an ellipse with a
// 4-pixel pen some 40 times as slow as with a 1-pixel pen. The ring keeps
// GDI's geometry (the pen centred on the 1-pixel outline); only its corners
// and the rounding of its edge pixels may differ.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/win32/graphics/color.h"
#include "platform/win32/graphics/gdi_object.h"
#include "platform/core/object.h"

// The name belongs to the canvas's method; the Win32 function stays
// reachable as TextOutW / TextOutA.
#undef TextOut

enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

// The character height in pixels of a font of Size points on the screen, as
// a TFont of that size is made.
int FontPixelHeight(int Size);

class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // In pixels; values below 1 are ignored. Lines are centred on their path.
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);

private:
    friend class TCanvas;
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    bool FChanged = true;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    // Also turns a clear brush solid, even when the colour stays the same.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

private:
    friend class TCanvas;
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    bool FChanged = true;
};

class TFont {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string_view Value);
    // In points, drawn at the screen's resolution; values below 1 are ignored.
    int Size() const { return FSize; }
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }

private:
    friend class TCanvas;
    std::string FName = "MS Sans Serif";
    int FSize = 8;
    TColor FColor = clWindowText;
    bool FChanged = true;
};

class TCanvas : public TObject {
public:
    TCanvas() = default;
    ~TCanvas() override;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // The device context, with the canvas's pen, brush and font selected.
    // Every drawing call goes through it.
    HDC Handle();

    // Shapes are given by their bounding box, right and bottom excluded as
    // GDI takes them; the brush fills them and the pen outlines them.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Polygon(std::span<const POINT> Points);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // The text's top-left corner at (X, Y), in the font's colour; on the
    // brush colour, or transparent while the brush is clear.
    void TextOut(int X, int Y, std::string_view Text);

protected:
    // Called by Handle() when the canvas has no DC; must call SetHandle().
    virtual void CreateHandle() = 0;
    // Called by Handle() each time it hands out the DC, before anything is
    // drawn with it.
    virtual void Changing() {}
    void SetHandle(HDC Value);

private:
    void RequirePen();
    void RequireBrush();
    void RequireFont();
    // Selects the DC's own pen and brush (DC_PEN, DC_BRUSH) in the given
    // colours in place of the canvas's, until RestoreTools().
    void UseDCTools(COLORREF PenColor, COLORREF BrushColor);
    void RestoreTools();

    // The objects before their selections: a selection ends before the
    // object it holds is deleted.
    TPenObject FPenObject;
    TBrushObject FBrushObject;
    TFontObject FFontObject;
    HDC FHandle = nullptr;
    TSelection FPenSelection;
    TSelection FBrushSelection;
    TSelection FFontSelection;
    // What the two selections hold now: owned objects or stock ones.
    HGDIOBJ FSelectedPen = nullptr;
    HGDIOBJ FSelectedBrush = nullptr;
};
