// Bitmaps of the component layer: device-independent images that a canvas
// draws on and whose rows the program reads and writes directly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/win32/graphics/canvas.h"
#include "platform/win32/graphics/gdi_object.h"
#include "platform/core/object.h"

// 24 bits per pixel: 3 bytes in the order blue, green, red, no alpha. The
// only layout the layer offers.
enum TPixelFormat { pf24bit };

class TBitmap;

// A bitmap's canvas: a memory DC of its own with the bitmap's image
// selected, made on first use and given up when the image is replaced.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& ABitmap) : FBitmap(ABitmap) {}
    ~TBitmapCanvas() override { FreeHandle(); }

    // Before the bitmap replaces its image: deselects it and deletes the DC.
    void FreeHandle();

protected:
    void CreateHandle() override;
    void Changing() override;

private:
    TBitmap& FBitmap;
    TMemoryDC FDC;
    TSelection FImageSelection;
};

class TBitmap : public TObject {
public:
    TBitmap() = default;
    ~TBitmap() override = default;

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }

    // A new size gives a new image, all black; negative sizes are ignored.
    // While either side is 0 there is no image.
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
    void SetSize(int AWidth, int AHeight);

    TCanvas& Canvas();

    // The first byte of a row, rows counted from the top; a row holds Width
    // pixels, its length rounded up to a multiple of 4 bytes. Whatever the
    // canvas drew before the call is in the rows (drawing through a DC
    // kept from an earlier Canvas().Handle() call excepted: ask for the
    // handle at each use). A row outside the image throws std::out_of_range.
    uint8_t* ScanLine(int Row);

    // The image as GDI sees it (a DIB section); null while there is none.
    HBITMAP Handle() const { return FImage.Handle(); }

private:
    friend class TBitmapCanvas;

    TPixelFormat FPixelFormat = pf24bit;
    int FWidth = 0;
    int FHeight = 0;
    TBitmapObject FImage;
    uint8_t* FBits = nullptr;
    int FRowStride = 0;
    // GDI may hold drawing calls in a batch until flushed; a flush per row
    // read would cost more than the reduction filters' arithmetic.
    bool FDrawnSinceFlush = false;
    // Declared after the image: the canvas lets go of it before it is deleted.
    std::unique_ptr<TBitmapCanvas> FCanvas;
};
