// The reduction as defined, pixel by pixel, for comparing the filters with:
// each output byte is the truncated mean of one channel over a Block x Block
// square of source pixels. Images give Width(), Height() and ScanLine(Row).
#pragma once

#include <cstdint>
#include <vector>

// Writes the target's bytes as the definition gives them to Out, row after
// row without gaps, 3 bytes per pixel, for Width x Height output pixels.
template <class TImage>
void DefinedBlockMean(TImage& Source, int32_t Block, int32_t Width, int32_t Height, uint8_t* Out)
{
    for (int32_t Y = 0; Y < Height; ++Y) {
        for (int32_t X = 0; X < Width; ++X) {
            for (int C = 0; C < 3; ++C) {
                unsigned Sum = 0;
                for (int32_t I = 0; I < Block; ++I) {
                    const uint8_t* Row = Source.ScanLine(Block * Y + I);
                    for (int32_t J = 0; J < Block; ++J)
                        Sum += Row[3 * (Block * X + J) + C];
                }
                *Out++ = static_cast<uint8_t>(Sum / (Block * Block));
            }
        }
    }
}

// The same bytes, returned.
template <class TImage>
std::vector<uint8_t> DefinedBlockMean(TImage& Source, int32_t Block, int32_t Width, int32_t Height)
{
    std::vector<uint8_t> Bytes(3 * Width * Height);
    DefinedBlockMean(Source, Block, Width, Height, Bytes.data());
    return Bytes;
}

// The first Width x Height pixels of an image, in the same form.
template <class TImage>
std::vector<uint8_t> PixelBytes(TImage& Image, int32_t Width, int32_t Height)
{
    std::vector<uint8_t> Bytes;
    Bytes.reserve(3 * Width * Height);
    for (int32_t Y = 0; Y < Height; ++Y) {
        const uint8_t* Row = Image.ScanLine(Y);
        Bytes.insert(Bytes.end(), Row, Row + 3 * Width);
    }
    return Bytes;
}
