// Boxes of pixels in an image, and filling one with a colour. Portable:
// images are reached only through their rows.
#pragma once

#include <cstdint>

// Right and bottom excluded.
struct TPixelBox {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    friend bool operator==(const TPixelBox&, const TPixelBox&) = default;
};

// A pixel's three bytes in image order.
struct TBgr {
    uint8_t B, G, R;
};

// TImage gives ScanLine(Row), the address of a row's first byte; the box
// must lie inside the image.
template <class TImage>
void FillBox(TImage& Image, const TPixelBox& Box, TBgr Color)
{
    for (int32_t Y = Box.Top; Y < Box.Bottom; ++Y) {
        uint8_t* Pixel = Image.ScanLine(Y) + 3 * Box.Left;
        for (int32_t X = Box.Left; X < Box.Right; ++X, Pixel += 3) {
            Pixel[0] = Color.B;
            Pixel[1] = Color.G;
            Pixel[2] = Color.R;
        }
    }
}
