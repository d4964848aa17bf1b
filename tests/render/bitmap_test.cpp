/*
 * Checks how TBitmap lays out its rows in memory, which rows it refuses and what a change of size
 * keeps. The tests draw through the canvas with GDI and read the result back through ScanLine, so
 * both must work on the same image.
 */
#include "platform/win32/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The caller owns the bitmap. Width and height are set one after the other, so this way of sizing
// is exercised alongside SetSize.
TBitmap* NewBitmap(int Width, int Height)
{
    auto* Bitmap = new TBitmap;
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetWidth(Width);
    Bitmap->SetHeight(Height);
    return Bitmap;
}

// Fills columns X1 to X2 - 1 and rows Y1 to Y2 - 1. The canvas keeps the clear pen and the brush
// colour afterwards.
void FillRect(TBitmap& Bitmap, TColor Color, int X1, int Y1, int X2, int Y2)
{
    TCanvas& Canvas = Bitmap.Canvas();
    Canvas.Pen.SetStyle(psClear);
    Canvas.Brush.SetColor(Color);
    // Without a pen GDI leaves out the last column and row.
    Canvas.Rectangle(X1, Y1, X2 + 1, Y2 + 1);
}

TEST(Bitmap, RowsRunFromTheTopInBlueGreenRedOrder)
{
    std::unique_ptr<TBitmap> Bitmap(NewBitmap(5, 4));
    FillRect(*Bitmap, TColor(RGB(10, 20, 30)), 0, 0, 5, 1);
    FillRect(*Bitmap, clYellow, 4, 3, 5, 4);

    const uint8_t* Top = Bitmap->ScanLine(0);
    EXPECT_EQ(Top[0], 30);
    EXPECT_EQ(Top[1], 20);
    EXPECT_EQ(Top[2], 10);
    const uint8_t* Bottom = Bitmap->ScanLine(3);
    // Column 3 is the neighbour of the yellow pixel in column 4 and was never drawn on.
    EXPECT_EQ(Bottom[3 * 3 + 0], 0) << "a new image is black";
    EXPECT_EQ(Bottom[3 * 4 + 0], 0);
    EXPECT_EQ(Bottom[3 * 4 + 1], 255);
    EXPECT_EQ(Bottom[3 * 4 + 2], 255);
    // 15 bytes of pixels, rounded up to 16.
    EXPECT_EQ(Bitmap->ScanLine(1) - Bitmap->ScanLine(0), 16);
}

TEST(Bitmap, RowsOutsideTheImageAreRefused)
{
    std::unique_ptr<TBitmap> Bitmap(NewBitmap(8, 8));
    EXPECT_THROW(Bitmap->ScanLine(-1), std::out_of_range);
    EXPECT_THROW(Bitmap->ScanLine(8), std::out_of_range);
    EXPECT_NO_THROW(Bitmap->ScanLine(7));
    // Without a size there is no image, so even row 0 is out of range.
    TBitmap Empty;
    EXPECT_THROW(Empty.ScanLine(0), std::out_of_range);
    EXPECT_EQ(Empty.Handle(), nullptr);
}

TEST(Bitmap, AResizedBitmapDrawsOnItsNewImageWithTheSameSettings)
{
    std::unique_ptr<TBitmap> Bitmap(NewBitmap(4, 4));
    Bitmap->Canvas().Pen.SetColor(clRed);
    FillRect(*Bitmap, clWhite, 0, 0, 4, 4);
    HBITMAP Before = Bitmap->Handle();

    Bitmap->SetSize(40, 30);
    EXPECT_NE(Bitmap->Handle(), Before);
    EXPECT_EQ(Bitmap->ScanLine(2)[0], 0) << "the new image starts black";
    EXPECT_EQ(Bitmap->Canvas().Pen.Color(), clRed);
    // FillRect left the pen clear, and a clear pen would draw no line.
    Bitmap->Canvas().Pen.SetStyle(psSolid);
    Bitmap->Canvas().MoveTo(0, 29);
    // LineTo leaves out its end point, so 40 is needed to reach column 39, the last one.
    Bitmap->Canvas().LineTo(40, 29);
    const uint8_t* Row = Bitmap->ScanLine(29);
    EXPECT_EQ(Row[3 * 39 + 2], 255);
    EXPECT_EQ(Row[3 * 39 + 1], 0);

    // Negative sizes are ignored.
    Bitmap->SetWidth(-1);
    EXPECT_EQ(Bitmap->Width(), 40);
}

} // namespace
