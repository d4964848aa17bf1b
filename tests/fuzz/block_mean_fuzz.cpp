// The block means over any sizes, row strides (top-down and bottom-up, with
// padding after each row) and boxes: the target's pixels inside the box and
// inside the blocks the source holds are the definition's, every other byte
// stays as it was, and no byte outside a row's pixels is read or written
// (the padding is poisoned under AddressSanitizer, as far as its 8-byte
// granules allow).
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "render/block_mean.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/render/defined_block_mean.h"

namespace {

class TStridedImage {
public:
    TStridedImage(int32_t AWidth, int32_t AHeight, int32_t Padding, bool ABottomUp, std::span<const uint8_t> Fill)
        : FWidth(AWidth), FHeight(AHeight), FStride(3 * AWidth + Padding), FBottomUp(ABottomUp),
          FBytes(static_cast<size_t>(FStride) * AHeight)
    {
        for (size_t I = 0; I < FBytes.size(); ++I)
            FBytes[I] = Fill.empty() ? static_cast<uint8_t>(I * 37) : Fill[I % Fill.size()];
        for (int32_t Row = 0; Row < FHeight; ++Row)
            ASAN_POISON_MEMORY_REGION(FBytes.data() + static_cast<size_t>(Row) * FStride + 3 * FWidth, Padding);
    }
    ~TStridedImage() { ASAN_UNPOISON_MEMORY_REGION(FBytes.data(), FBytes.size()); }
    TStridedImage(const TStridedImage&) = delete;
    TStridedImage& operator=(const TStridedImage&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    uint8_t* ScanLine(int32_t Row)
    {
        FuzzCheck(Row >= 0 && Row < FHeight, "rows asked for lie in the image");
        return FBytes.data() + static_cast<size_t>(FBottomUp ? FHeight - 1 - Row : Row) * FStride;
    }

private:
    int32_t FWidth;
    int32_t FHeight;
    int32_t FStride;
    bool FBottomUp;
    std::vector<uint8_t> FBytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput Input(Data, Size);
    const uint8_t Flags = Input.Take<uint8_t>();
    const int32_t Block = Flags & 1 ? 4 : 2;
    // Wide enough for several vector steps and every remainder.
    const int32_t Width = Input.Take<uint8_t>() % 41;
    const int32_t Height = Input.Take<uint8_t>() % 9;
    // Sources with blocks to spare, or too few for the target.
    const int32_t SourceWidth = std::max(0, Block * Width + Input.Take<int8_t>() % 9);
    const int32_t SourceHeight = std::max(0, Block * Height + Input.Take<int8_t>() % 9);
    const int32_t SourcePadding = Input.Take<uint8_t>() % 16;
    const int32_t TargetPadding = Input.Take<uint8_t>() % 16;
    TPixelBox Box{0, 0, Width, Height};
    if (Flags & 2) {
        Box = {Input.Take<int8_t>(), Input.Take<int8_t>(), Input.Take<int8_t>(), Input.Take<int8_t>()};
    } else if (Flags & 4) {
        Box = {Input.Take<int32_t>(), Input.Take<int32_t>(), Input.Take<int32_t>(), Input.Take<int32_t>()};
    }
    TStridedImage Source(SourceWidth, SourceHeight, SourcePadding, Flags & 8, Input.Rest());
    TStridedImage Target(Width, Height, TargetPadding, Flags & 16, {});
    const std::vector<uint8_t> Before = PixelBytes(Target, Width, Height);

    const bool WholeImage = (Flags & 6) == 0;
    if (Block == 2 && WholeImage)
        BlockMean2x2(Source, Target);
    else if (Block == 2)
        BlockMean2x2(Source, Target, Box);
    else if (WholeImage)
        BlockMean4x4(Source, Target);
    else
        BlockMean4x4(Source, Target, Box);

    const int32_t Columns = std::min(Width, SourceWidth / Block);
    const int32_t Rows = std::min(Height, SourceHeight / Block);
    const std::vector<uint8_t> Defined = DefinedBlockMean(Source, Block, Columns, Rows);
    const std::vector<uint8_t> After = PixelBytes(Target, Width, Height);
    for (int32_t Y = 0; Y < Height; ++Y) {
        for (int32_t X = 0; X < Width; ++X) {
            const bool Reduced = X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom && X < Columns &&
                                 Y < Rows;
            for (int32_t C = 0; C < 3; ++C) {
                const size_t At = 3 * (static_cast<size_t>(Y) * Width + X) + C;
                const uint8_t Expected = Reduced ? Defined[3 * (static_cast<size_t>(Y) * Columns + X) + C] : Before[At];
                FuzzCheck(After[At] == Expected, "reduced pixels are the definition's and the rest stay");
            }
        }
    }
    return 0;
}
