// Supersampling reduction: every output pixel is the mean of a square block
// of source pixels, per channel, rounded down. Pixels are 3 bytes (blue,
// green, red); the three channels are reduced independently, as plain
// integers. Portable: images are reached only through their rows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/pixel_box.h"

// One output row from the two source rows of its 2 x 2 blocks:
// Out[3x + c] = (Row0[6x + c] + Row0[6x + 3 + c] + Row1[6x + c] + Row1[6x + 3 + c]) >> 2
// for x < Width. Reads 6 * Width bytes of each source row, writes 3 * Width.
void BlockMean2x2Row(const uint8_t* Row0, const uint8_t* Row1, uint8_t* Out, int32_t Width);

// One output row from the four source rows of its 4 x 4 blocks: Out[3x + c]
// is the sum of Rows[i][12x + 3j + c] over i, j = 0..3, shifted right by 4.
// Reads 12 * Width bytes of each source row, writes 3 * Width.
void BlockMean4x4Row(const uint8_t* const Rows[4], uint8_t* Out, int32_t Width);

// Images. TSource and TTarget give Width(), Height() and ScanLine(Row), the
// address of a row's first byte. The loops are bounded by the target's size
// and never reach beyond the source; each row address is fetched once per
// output row. Nothing is allocated.

// The target pixels of Box (cut to the target's bounds).
template <class TSource, class TTarget>
void BlockMean2x2(TSource& Source, TTarget& Target, const TPixelBox& Box)
{
    const int32_t Left = std::max<int32_t>(Box.Left, 0);
    const int32_t Right = std::min<int32_t>({Box.Right, Target.Width(), Source.Width() / 2});
    const int32_t Bottom = std::min<int32_t>({Box.Bottom, Target.Height(), Source.Height() / 2});
    if (Right <= Left)
        return;
    for (int32_t Y = std::max<int32_t>(Box.Top, 0); Y < Bottom; ++Y) {
        const uint8_t* Row0 = Source.ScanLine(2 * Y) + 6 * Left;
        const uint8_t* Row1 = Source.ScanLine(2 * Y + 1) + 6 * Left;
        BlockMean2x2Row(Row0, Row1, Target.ScanLine(Y) + 3 * Left, Right - Left);
    }
}

template <class TSource, class TTarget>
void BlockMean4x4(TSource& Source, TTarget& Target, const TPixelBox& Box)
{
    const int32_t Left = std::max<int32_t>(Box.Left, 0);
    const int32_t Right = std::min<int32_t>({Box.Right, Target.Width(), Source.Width() / 4});
    const int32_t Bottom = std::min<int32_t>({Box.Bottom, Target.Height(), Source.Height() / 4});
    if (Right <= Left)
        return;
    for (int32_t Y = std::max<int32_t>(Box.Top, 0); Y < Bottom; ++Y) {
        const int32_t Offset = 12 * Left;
        const uint8_t* const Rows[4] = {Source.ScanLine(4 * Y) + Offset, Source.ScanLine(4 * Y + 1) + Offset,
                                        Source.ScanLine(4 * Y + 2) + Offset, Source.ScanLine(4 * Y + 3) + Offset};
        BlockMean4x4Row(Rows, Target.ScanLine(Y) + 3 * Left, Right - Left);
    }
}

// Whole images.
template <class TSource, class TTarget>
void BlockMean2x2(TSource& Source, TTarget& Target)
{
    BlockMean2x2(Source, Target, {0, 0, Target.Width(), Target.Height()});
}

template <class TSource, class TTarget>
void BlockMean4x4(TSource& Source, TTarget& Target)
{
    BlockMean4x4(Source, Target, {0, 0, Target.Width(), Target.Height()});
}
