/*
 * Checks TCanvas against GDI device contexts, either by asking a DC which pen, brush and font are
 * selected in it or by reading back the pixels of a bitmap drawn on. TTestCanvas serves the first
 * way: it hands the canvas memory DCs and counts how often one is asked for. TPicture serves the
 * second, starting white so that untouched pixels stand out. Changed settings are looked for in
 * the DC only after Handle() or a drawing call has brought them there. Wide outlines are compared
 * with tabulated positions, GDI's own pen and the same shapes brought nearer.
 */
#include "platform/win32/graphics/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

#include "platform/win32/graphics/bitmap.h"
#include "platform/win32/graphics/gdi_object.h"

namespace {

// A canvas whose DC the test hands it: the first one on demand, others by
// SwitchTo.
class TTestCanvas : public TCanvas {
public:
    explicit TTestCanvas(HDC AFirst) : FFirst(AFirst) {}
    // Leaving the DC here puts its own objects back in it, so the DC must still exist: the tests
    // declare their TMemoryDC before the canvas, which makes it outlive the canvas.
    ~TTestCanvas() override { SetHandle(nullptr); }

    void SwitchTo(HDC DC) { SetHandle(DC); }
    int HandlesCreated() const { return FHandlesCreated; }

protected:
    void CreateHandle() override
    {
        ++FHandlesCreated;
        // Hands over the first DC each time, so a canvas that lost its DC through
        // SwitchTo(nullptr) comes back to the first one, not to the one it had last.
        SetHandle(FFirst);
    }

private:
    HDC FFirst;
    int FHandlesCreated = 0;
};

LOGPEN SelectedPen(HDC DC)
{
    LOGPEN Pen{};
    GetObjectW(GetCurrentObject(DC, OBJ_PEN), sizeof Pen, &Pen);
    return Pen;
}

LOGBRUSH SelectedBrush(HDC DC)
{
    LOGBRUSH Brush{};
    GetObjectW(GetCurrentObject(DC, OBJ_BRUSH), sizeof Brush, &Brush);
    return Brush;
}

// GDI answers with the font as it was asked for, not the face it found to draw with, so a face
// name read here does not depend on that font being installed.
LOGFONTW SelectedFont(HDC DC)
{
    LOGFONTW Font{};
    GetObjectW(GetCurrentObject(DC, OBJ_FONT), sizeof Font, &Font);
    return Font;
}

// A white bitmap with a canvas, and its pixels.
class TPicture {
public:
    TPicture(int Width, int Height)
    {
        FBitmap.SetSize(Width, Height);
        for (int Y = 0; Y < Height; ++Y)
            std::fill_n(FBitmap.ScanLine(Y), 3 * Width, 255);
    }
    TCanvas& Canvas() { return FBitmap.Canvas(); }
    COLORREF Pixel(int X, int Y)
    {
        // The bytes of a 24-bit pixel lie in the order blue, green, red, so P[2] is the red one. X
        // is not checked here and must be below Width().
        const uint8_t* P = FBitmap.ScanLine(Y) + 3 * X;
        return RGB(P[2], P[1], P[0]);
    }
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }

private:
    TBitmap FBitmap;
};

TEST(Canvas, SettingsReachTheDCAsNewObjects)
{
    TMemoryDC DC(nullptr);
    TTestCanvas Canvas(DC.Handle());
    Canvas.Pen.SetWidth(3);
    Canvas.Pen.SetColor(clRed);
    Canvas.Brush.SetColor(clYellow);
    HDC Handle = Canvas.Handle();
    EXPECT_EQ(Handle, DC.Handle());
    EXPECT_EQ(Canvas.HandlesCreated(), 1);
    EXPECT_EQ(SelectedPen(Handle).lopnWidth.x, 3);
    EXPECT_EQ(SelectedPen(Handle).lopnColor, RGB(255, 0, 0));
    EXPECT_EQ(SelectedBrush(Handle).lbColor, RGB(255, 255, 0));

    // The handles are compared because a pen made anew with the same settings would read back as
    // the same LOGPEN.
    HGDIOBJ PenBefore = GetCurrentObject(Handle, OBJ_PEN);
    Canvas.Pen.SetColor(clRed);
    Canvas.Handle();
    EXPECT_EQ(GetCurrentObject(Handle, OBJ_PEN), PenBefore) << "an unchanged setting makes no new pen";

    Canvas.Pen.SetWidth(0);
    EXPECT_EQ(Canvas.Pen.Width(), 3) << "widths below 1 are ignored";
    Canvas.Pen.SetStyle(psClear);
    Canvas.Brush.SetStyle(bsClear);
    // Called for its effect on the DC. Stock objects have fixed handles, so the checks below can
    // compare handles directly.
    Canvas.Handle();
    EXPECT_EQ(GetCurrentObject(Handle, OBJ_PEN), GetStockObject(NULL_PEN));
    EXPECT_EQ(GetCurrentObject(Handle, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(Canvas.HandlesCreated(), 1);
}

TEST(Canvas, SettingABrushColourMakesAClearBrushSolid)
{
    TBrush Brush;
    EXPECT_EQ(Brush.Style(), bsSolid);
    Brush.SetColor(clRed);
    Brush.SetStyle(bsClear);
    Brush.SetColor(clBlack);
    EXPECT_EQ(Brush.Style(), bsSolid);
    // The brush is black already in this second round, so a setter that returned early on an equal
    // colour would leave it clear.
    Brush.SetStyle(bsClear);
    Brush.SetColor(clBlack);
    EXPECT_EQ(Brush.Style(), bsSolid) << "even with the colour it already has";
}

TEST(Canvas, FontSizeIsInPointsAtTheScreensResolution)
{
    TMemoryDC DC(nullptr);
    TTestCanvas Canvas(DC.Handle());
    EXPECT_EQ(Canvas.Font.Color(), clWindowText);
    Canvas.Font.SetSize(40);
    Canvas.Font.SetName("Arial");
    HDC Screen = GetDC(nullptr);
    const int PixelsPerInch = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);

    const LOGFONTW Font = SelectedFont(Canvas.Handle());
    // At 96 pixels per inch 40 points give 40 * 96 / 72 = 53.3, rounded to 53. The minus sign
    // tells GDI that the height is that of the characters without the internal leading.
    EXPECT_EQ(Font.lfHeight, -MulDiv(40, PixelsPerInch, 72));
    EXPECT_STREQ(Font.lfFaceName, L"Arial");
}

TEST(Canvas, SetHandleMovesTheToolsAndGivesTheOldDCItsOwn)
{
    TMemoryDC First(nullptr);
    TMemoryDC Second(nullptr);
    const HGDIOBJ OwnPen = GetCurrentObject(First.Handle(), OBJ_PEN);
    const HGDIOBJ OwnBrush = GetCurrentObject(First.Handle(), OBJ_BRUSH);
    const HGDIOBJ OwnFont = GetCurrentObject(First.Handle(), OBJ_FONT);
    {
        // The inner scope ends the canvas while both DCs still live, so the checks after it see
        // what its destructor left behind.
        TTestCanvas Canvas(First.Handle());
        Canvas.Pen.SetColor(clRed);
        Canvas.Brush.SetColor(clYellow);
        Canvas.Font.SetSize(20);
        Canvas.Handle();
        EXPECT_NE(GetCurrentObject(First.Handle(), OBJ_PEN), OwnPen);

        Canvas.SwitchTo(Second.Handle());
        EXPECT_EQ(GetCurrentObject(First.Handle(), OBJ_PEN), OwnPen);
        EXPECT_EQ(GetCurrentObject(First.Handle(), OBJ_BRUSH), OwnBrush);
        EXPECT_EQ(GetCurrentObject(First.Handle(), OBJ_FONT), OwnFont);
        EXPECT_EQ(Canvas.Handle(), Second.Handle());
        EXPECT_EQ(SelectedPen(Second.Handle()).lopnColor, RGB(255, 0, 0));
        EXPECT_EQ(SelectedBrush(Second.Handle()).lbColor, RGB(255, 255, 0));
        EXPECT_EQ(Canvas.HandlesCreated(), 1);

        // Without a DC the canvas asks for one again.
        Canvas.SwitchTo(nullptr);
        // A fresh memory DC holds GDI's stock pen, so both DCs show the same handle once each has
        // its own pen back.
        EXPECT_EQ(GetCurrentObject(Second.Handle(), OBJ_PEN), GetCurrentObject(First.Handle(), OBJ_PEN));
        // Drawing needs a DC, so this goes through CreateHandle and back to First, which gives the
        // destructor something to undo there.
        Canvas.Rectangle(0, 0, 1, 1);
        EXPECT_EQ(Canvas.HandlesCreated(), 2);
    }
    // The destroyed canvas left the DC its own objects.
    EXPECT_EQ(GetCurrentObject(First.Handle(), OBJ_PEN), OwnPen);
    EXPECT_EQ(GetCurrentObject(First.Handle(), OBJ_FONT), OwnFont);
}

TEST(Canvas, TextIsTransparentOnlyWithAClearBrush)
{
    for (TBrushStyle Style : {bsSolid, bsClear}) {
        TPicture Picture(60, 30);
        TCanvas& Canvas = Picture.Canvas();
        Canvas.Brush.SetColor(clRed);
        // The style has to come after the colour, since setting a colour turns a clear brush
        // solid.
        Canvas.Brush.SetStyle(Style);
        Canvas.Font.SetName("Arial");
        Canvas.Font.SetSize(12);
        Canvas.TextOut(2, 2, "LO");
        int Red = 0, White = 0, Dark = 0;
        for (int Y = 0; Y < 30; ++Y) {
            for (int X = 0; X < 60; ++X) {
                const COLORREF P = Picture.Pixel(X, Y);
                Red += P == RGB(255, 0, 0);
                White += P == RGB(255, 255, 255);
                // Full red and white both have a red value of 255 and are not dark. Smoothed glyph
                // edges may fall into none of the three counts.
                Dark += GetRValue(P) < 100 && GetGValue(P) < 100;
            }
        }
        EXPECT_GT(Dark, 10) << "the text is drawn in the window text colour";
        if (Style == bsClear) {
            EXPECT_EQ(Red, 0);
            EXPECT_GT(White, 60 * 30 / 2) << "the text's cell keeps what was there";
        } else {
            EXPECT_GT(Red, 20) << "the text's cell is filled with the brush";
        }
    }
}

// Where a shape's pixels are the pen's, the brush's or untouched, along its
// middle row.
struct TRowSpans {
    // -1 means that no such pixel was met. The expected spans in the table below follow this
    // order.
    int PenFirst = -1, PenLast = -1, BrushFirst = -1, BrushLast = -1;
};

TRowSpans SpansOfRow(TPicture& Picture, int Y, COLORREF PenColor, COLORREF BrushColor)
{
    TRowSpans Spans;
    for (int X = 0; X < Picture.Width(); ++X) {
        const COLORREF P = Picture.Pixel(X, Y);
        // A pixel of neither colour gets the brush's pair here, but is skipped below before
        // anything is written to it.
        int& First = P == PenColor ? Spans.PenFirst : Spans.BrushFirst;
        int& Last = P == PenColor ? Spans.PenLast : Spans.BrushLast;
        if (P != PenColor && P != BrushColor)
            continue;
        if (First < 0)
            First = X;
        Last = X;
    }
    return Spans;
}

TEST(Canvas, WideOutlinesAreCentredOnTheOnePixelOutline)
{
    // Box 100..179: the 1-pixel outline runs on columns 100 and 179; a pen
    // of width W covers W columns around each, leaning outward when even.
    struct Case {
        int Width;
        TRowSpans Expected;
    };
    // At width 4 the pen covers 98..101 around column 100 and 177..180 around column 179, which
    // leaves 102..176 to the brush. An even pen takes one pixel more before the outline pixel than
    // after it, on both sides.
    const Case Cases[] = {
        {1, {100, 179, 101, 178}},
        {2, {99, 179, 101, 177}},
        {3, {99, 180, 102, 177}},
        {4, {98, 180, 102, 176}},
        {8, {96, 182, 104, 174}},
    };
    for (bool IsEllipse : {true, false}) {
        for (const Case& C : Cases) {
            TPicture Picture(300, 300);
            TCanvas& Canvas = Picture.Canvas();
            Canvas.Pen.SetWidth(C.Width);
            Canvas.Pen.SetColor(clBlack);
            Canvas.Brush.SetColor(clRed);
            // The rectangle gets its corners in reverse, so the same table also shows that their
            // order makes no difference.
            if (IsEllipse)
                Canvas.Ellipse(100, 100, 180, 180);
            else
                Canvas.Rectangle(180, 180, 100, 100);
            // Row 140 is one of the two middle rows of 100..179, where the ellipse is at its
            // widest, so its spans are those of the rectangle.
            const TRowSpans Row = SpansOfRow(Picture, 140, RGB(0, 0, 0), RGB(255, 0, 0));
            const TRowSpans Column = [&] {
                // The same along the middle column, through a transposed read.
                TRowSpans Spans;
                for (int Y = 0; Y < 300; ++Y) {
                    const COLORREF P = Picture.Pixel(140, Y);
                    if (P == RGB(0, 0, 0)) {
                        Spans.PenFirst = Spans.PenFirst < 0 ? Y : Spans.PenFirst;
                        Spans.PenLast = Y;
                    } else if (P == RGB(255, 0, 0)) {
                        Spans.BrushFirst = Spans.BrushFirst < 0 ? Y : Spans.BrushFirst;
                        Spans.BrushLast = Y;
                    }
                }
                return Spans;
            }();
            const char* Shape = IsEllipse ? "ellipse" : "rectangle";
            // The box is square and lies the same on both axes, so one set of numbers holds for
            // the row and the column.
            for (const TRowSpans& Spans : {Row, Column}) {
                EXPECT_EQ(Spans.PenFirst, C.Expected.PenFirst) << Shape << ", width " << C.Width;
                EXPECT_EQ(Spans.PenLast, C.Expected.PenLast) << Shape << ", width " << C.Width;
                EXPECT_EQ(Spans.BrushFirst, C.Expected.BrushFirst) << Shape << ", width " << C.Width;
                EXPECT_EQ(Spans.BrushLast, C.Expected.BrushLast) << Shape << ", width " << C.Width;
            }
        }
    }
}

// The ring drawn as fills against GDI's own wide pen: where the two differ,
// the boundary between pen, brush and background has moved by one pixel,
// and nowhere more; only the rectangle's outer corners differ further, as
// GDI's pen joins them round.
TEST(Canvas, WideOutlinesDifferFromGDIsOwnPenOnlyAlongTheirEdges)
{
    const RECT Box{40, 50, 170, 130};
    for (bool IsEllipse : {true, false}) {
        for (int Width : {2, 3, 4, 8}) {
            TPicture Ours(200, 200);
            TPicture Theirs(200, 200);
            Ours.Canvas().Pen.SetWidth(Width);
            Ours.Canvas().Brush.SetColor(clRed);
            TPenObject Pen(CreatePen(PS_SOLID, Width, RGB(0, 0, 0)));
            TBrushObject Brush(CreateSolidBrush(RGB(255, 0, 0)));
            HDC DC = Theirs.Canvas().Handle();
            // The selections are declared after the pen and brush and so end before them, as GDI
            // does not delete an object that is still selected in a DC.
            const TSelection PenSelection(DC, Pen.Handle());
            const TSelection BrushSelection(DC, Brush.Handle());
            if (IsEllipse) {
                Ours.Canvas().Ellipse(Box.left, Box.top, Box.right, Box.bottom);
                ::Ellipse(DC, Box.left, Box.top, Box.right, Box.bottom);
            } else {
                Ours.Canvas().Rectangle(Box.left, Box.top, Box.right, Box.bottom);
                ::Rectangle(DC, Box.left, Box.top, Box.right, Box.bottom);
            }
            const auto NearOuterCorner = [&](int X, int Y) {
                const bool NearColumn = X < Box.left + Width || X >= Box.right - Width;
                const bool NearRow = Y < Box.top + Width || Y >= Box.bottom - Width;
                return !IsEllipse && NearColumn && NearRow;
            };
            int Different = 0, Astray = 0;
            // The outermost pixels are left out so that the 3 x 3 neighbourhood read below stays
            // inside the picture.
            for (int Y = 1; Y < 199; ++Y) {
                for (int X = 1; X < 199; ++X) {
                    const COLORREF Mine = Ours.Pixel(X, Y);
                    if (Mine == Theirs.Pixel(X, Y) || NearOuterCorner(X, Y))
                        continue;
                    ++Different;
                    // A differing pixel counts as a moved boundary if GDI's picture has its colour
                    // at one of the eight pixels around it; the middle one is known to differ.
                    bool Adjacent = false;
                    for (int DY = -1; DY <= 1; ++DY) {
                        for (int DX = -1; DX <= 1; ++DX)
                            Adjacent = Adjacent || Theirs.Pixel(X + DX, Y + DY) == Mine;
                    }
                    Astray += !Adjacent;
                }
            }
            const char* Shape = IsEllipse ? "ellipse" : "rectangle";
            EXPECT_EQ(Astray, 0) << Shape << ", width " << Width << ", " << Different << " pixels differ";
        }
    }
}

TEST(Canvas, AWideFrameWithAClearBrushLeavesTheInsideAlone)
{
    TPicture Picture(100, 100);
    TCanvas& Canvas = Picture.Canvas();
    Canvas.Pen.SetWidth(4);
    Canvas.Pen.SetColor(clRed);
    Canvas.Brush.SetStyle(bsClear);
    Canvas.Rectangle(10, 10, 90, 90);
    EXPECT_EQ(Picture.Pixel(50, 50), RGB(255, 255, 255));
    EXPECT_EQ(Picture.Pixel(10, 50), RGB(255, 0, 0));
    EXPECT_EQ(Picture.Pixel(89, 89), RGB(255, 0, 0));
    // A clear-brush ellipse keeps GDI's own ring.
    Canvas.Ellipse(20, 20, 80, 80);
    EXPECT_EQ(Picture.Pixel(50, 50), RGB(255, 255, 255));
    // The frame drawn before covers columns 8..11 on this side, so red at column 20 can only come
    // from the ellipse.
    EXPECT_EQ(Picture.Pixel(20, 50), RGB(255, 0, 0));
}

TEST(Canvas, WideOutlinesAtTheEndsOfTheIntRangeSetThePixelsOfTheSameShapesNearer)
{
    // Each shape, with a 4-pixel pen, against the same shape with its far
    // coordinates brought in to where they are still far outside the
    // picture: what shows must not differ.
    constexpr int Min = std::numeric_limits<int>::min();
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        const char* What;
        bool IsEllipse;
        RECT Shape;
        RECT Nearer;
    };
    // The whole range is 2^32 - 1 wide, which does not fit an int, and at Max adding even half the
    // pen's width overflows. Where a shape lies wholly outside the picture, a wrapped coordinate
    // could show as pixels in it.
    const Case Cases[] = {
        {"a rectangle reaching in from the left end", false, {Min, 10, 40, 30}, {-1000, 10, 40, 30}},
        {"a rectangle reaching out to the right end", false, {20, 10, Max, 30}, {20, 10, 100000, 30}},
        {"a rectangle reaching in from the top end", false, {10, Min, 40, 30}, {10, -1000, 40, 30}},
        {"a rectangle over the whole range", false, {Max, Max, Min, Min}, {1000, 1000, -1000, -1000}},
        {"a rectangle at the right end", false, {Max - 10, 10, Max, 30}, {100000, 10, 100010, 30}},
        {"a rectangle at the bottom end", false, {10, Max, 30, Max - 1}, {10, 100000, 30, 99999}},
        {"an ellipse at the right end", true, {Max - 10, 0, Max, 10}, {100000, 0, 100010, 10}},
        {"an ellipse at the left end", true, {Min, 0, Min + 10, 10}, {-100010, 0, -100000, 10}},
        {"an ellipse at the bottom end", true, {0, Max - 10, 10, Max}, {0, 100000, 10, 100010}},
    };
    for (const Case& C : Cases) {
        TPicture Extreme(64, 48);
        TPicture Nearer(64, 48);
        for (TPicture* Picture : {&Extreme, &Nearer}) {
            TCanvas& Canvas = Picture->Canvas();
            Canvas.Pen.SetWidth(4);
            Canvas.Pen.SetColor(clBlack);
            Canvas.Brush.SetColor(clRed);
            const RECT& Box = Picture == &Extreme ? C.Shape : C.Nearer;
            if (C.IsEllipse)
                Canvas.Ellipse(Box.left, Box.top, Box.right, Box.bottom);
            else
                Canvas.Rectangle(Box.left, Box.top, Box.right, Box.bottom);
        }
        int Different = 0;
        for (int Y = 0; Y < 48; ++Y) {
            for (int X = 0; X < 64; ++X)
                Different += Extreme.Pixel(X, Y) != Nearer.Pixel(X, Y);
        }
        EXPECT_EQ(Different, 0) << C.What;
    }
}

} // namespace
