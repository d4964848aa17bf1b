/*
 * Keeps a 24-bit image that GDI draws into and the program reads through a pointer to the same
 * memory. Resizing makes the canvas let go of the old image before replacing it; the canvas
 * selects the new one when its handle is next asked for. Handing out that handle sets a flag,
 * which the next row access clears by flushing GDI.
 */
#include "platform/win32/graphics/bitmap.h"

#include <stdexcept>
#include <string>

void TBitmapCanvas::FreeHandle()
{
    // The tools and the image leave the DC before it goes; SetSize can then delete the image.
    SetHandle(nullptr);
    FImageSelection.Restore();
    FDC.Reset();
}

void TBitmapCanvas::CreateHandle()
{
    FDC = TMemoryDC(nullptr);
    if (FBitmap.Handle() != nullptr)
        FImageSelection = TSelection(FDC.Handle(), FBitmap.Handle());
    SetHandle(FDC.Handle());
}

void TBitmapCanvas::Changing()
{
    FBitmap.FDrawnSinceFlush = true;
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    if (AWidth < 0 || AHeight < 0 || (AWidth == FWidth && AHeight == FHeight))
        return;
    if (FCanvas != nullptr)
        FCanvas->FreeHandle();
    FImage.Reset();
    FBits = nullptr;
    FWidth = AWidth;
    FHeight = AHeight;
    // Rows are padded to 4 bytes: width 5 gives 18 / 4 * 4 = 16.
    FRowStride = (3 * FWidth + 3) / 4 * 4;
    if (FWidth == 0 || FHeight == 0)
        return;

    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
    Info.bmiHeader.biWidth = FWidth;
    // Negative: rows from the top down.
    Info.bmiHeader.biHeight = -FHeight;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 24;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    FImage = TBitmapObject(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
    FBits = static_cast<uint8_t*>(Bits);
}

TCanvas& TBitmap::Canvas()
{
    if (FCanvas == nullptr)
        FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return *FCanvas;
}

uint8_t* TBitmap::ScanLine(int Row)
{
    if (FBits == nullptr || Row < 0 || Row >= FHeight)
        throw std::out_of_range("scan line " + std::to_string(Row) + " outside the bitmap");
    if (FDrawnSinceFlush) {
        GdiFlush();
        FDrawnSinceFlush = false;
    }
    return FBits + static_cast<ptrdiff_t>(Row) * FRowStride;
}
