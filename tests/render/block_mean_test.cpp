/*
 * Checks BlockMean2x2 and BlockMean4x4, which reduce each block of source pixels to one target
 * pixel holding the mean of each channel, rounded down. Some tests use sums worked out by hand,
 * others compare random images with DefinedBlockMean or with an earlier reduction of the same
 * source. Targets are often filled with a marker value first, so that pixels left out or written
 * by mistake show up.
 */
#include "render/block_mean.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/render/defined_block_mean.h"

namespace {

// Rows in separate allocations of exactly 3 * Width bytes, so that the
// sanitizer build catches any access beyond a row's end.
class TTestImage {
public:
    TTestImage(int32_t AWidth, int32_t AHeight, uint8_t Fill = 0)
        : FWidth(AWidth), FRows(AHeight, std::vector<uint8_t>(3 * AWidth, Fill))
    {
    }

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return static_cast<int32_t>(FRows.size()); }
    // A row outside the image makes at() throw, so a wrong row number fails at once instead of
    // yielding a stray pointer.
    uint8_t* ScanLine(int32_t Row) { return FRows.at(Row).data(); }
    uint8_t& At(int32_t X, int32_t Y, int C) { return FRows.at(Y).at(3 * X + C); }

    void SetPixel(int32_t X, int32_t Y, uint8_t Blue, uint8_t Green, uint8_t Red)
    {
        At(X, Y, 0) = Blue;
        At(X, Y, 1) = Green;
        At(X, Y, 2) = Red;
    }

    friend bool operator==(const TTestImage&, const TTestImage&) = default;

private:
    int32_t FWidth;
    std::vector<std::vector<uint8_t>> FRows;
};

// Any Block other than 2 is taken as 4.
void Reduce(int32_t Block, TTestImage& Source, TTestImage& Target)
{
    if (Block == 2)
        BlockMean2x2(Source, Target);
    else
        BlockMean4x4(Source, Target);
}

TEST(BlockMean, OneWhitePixelInABlackTwoByTwoBlockRoundsDown)
{
    // 255 / 4 = 63.75, wherever the white pixel lies in the block.
    for (int Corner = 0; Corner < 4; ++Corner) {
        TTestImage Source(2, 2);
        // Corners 0 to 3 are the pixels (0, 0), (1, 0), (0, 1) and (1, 1).
        Source.SetPixel(Corner % 2, Corner / 2, 255, 255, 255);
        TTestImage Target(1, 1);
        BlockMean2x2(Source, Target);
        EXPECT_EQ(Target.At(0, 0, 0), 63) << "corner " << Corner;
        EXPECT_EQ(Target.At(0, 0, 1), 63) << "corner " << Corner;
        EXPECT_EQ(Target.At(0, 0, 2), 63) << "corner " << Corner;
    }
}

TEST(BlockMean, UniformBlocksKeepTheirColour)
{
    struct Case {
        uint8_t Blue, Green, Red;
    };
    // The third colour differs in every channel, so exchanged channels would show. The mean of
    // equal values must be exact in spite of the rounding down: 16 * 254 = 4064, and 4064 / 16 =
    // 254.
    const Case Cases[] = {{255, 255, 255}, {0, 0, 0}, {1, 128, 254}, {240, 240, 240}};
    for (int32_t Block : {2, 4}) {
        for (const Case& C : Cases) {
            // Wide enough for the vector steps and a remainder.
            TTestImage Source(Block * 13, Block * 2);
            for (int32_t Y = 0; Y < Source.Height(); ++Y) {
                for (int32_t X = 0; X < Source.Width(); ++X)
                    Source.SetPixel(X, Y, C.Blue, C.Green, C.Red);
            }
            TTestImage Target(13, 2);
            Reduce(Block, Source, Target);
            for (int32_t Y = 0; Y < 2; ++Y) {
                for (int32_t X = 0; X < 13; ++X) {
                    ASSERT_EQ(Target.At(X, Y, 0), C.Blue) << Block << "x" << Block << " at " << X;
                    ASSERT_EQ(Target.At(X, Y, 1), C.Green) << Block << "x" << Block << " at " << X;
                    ASSERT_EQ(Target.At(X, Y, 2), C.Red) << Block << "x" << Block << " at " << X;
                }
            }
        }
    }
}

TEST(BlockMean, ChannelsAreReducedApart)
{
    // Blue sums to 4080 (255), green to 15 (0), red to 16 (1): no channel
    // carries into another.
    TTestImage Source(4, 4);
    // Green is 5 in column 0 of three rows, 15 in all, just short of the 16 that give 1. Red is 4
    // in the four columns of row 0, which makes exactly 16.
    for (int32_t Y = 0; Y < 4; ++Y) {
        for (int32_t X = 0; X < 4; ++X)
            Source.SetPixel(X, Y, 255, X == 0 && Y < 3 ? 5 : 0, Y == 0 ? 4 : 0);
    }
    TTestImage Target(1, 1);
    BlockMean4x4(Source, Target);
    EXPECT_EQ(Target.At(0, 0, 0), 255);
    EXPECT_EQ(Target.At(0, 0, 1), 0);
    EXPECT_EQ(Target.At(0, 0, 2), 1);
}

TEST(BlockMean, MatchesTheDefinitionOnRandomImages)
{
    std::mt19937 Random(20240611);
    for (int Round = 0; Round < 400; ++Round) {
        const int32_t Block = Round % 2 == 0 ? 2 : 4;
        // Every remainder of the four-pixel steps, and the last step with
        // and without room for a full vector store.
        const int32_t Width = 1 + Round / 2 % 37;
        // Block and width repeat every 74 rounds, since rounds 2 * N and 2 * N + 1 share a width.
        // The kind below repeats every 5, so within 370 of the 400 rounds each block size meets
        // each width from 1 to 37 with each kind.
        const int32_t Height = 1 + Round % 3;
        TTestImage Source(Block * Width, Block * Height);
        // Kind 0 is extremes only, kind 1 stays within 240 to 255, and 2 to 4 are plain noise.
        const int Kind = Round % 5;
        for (int32_t Y = 0; Y < Source.Height(); ++Y) {
            for (int32_t X = 0; X < Source.Width(); ++X) {
                for (int C = 0; C < 3; ++C) {
                    const uint32_t Bits = Random();
                    // Plain noise, extremes only, and values near the top.
                    Source.At(X, Y, C) =
                        Kind == 0 ? (Bits & 1 ? 255 : 0) : Kind == 1 ? static_cast<uint8_t>(240 + Bits % 16) : Bits & 0xFF;
                }
            }
        }
        // The marker makes a pixel that was never written differ from the expected mean, unless
        // that mean happens to be 0xA5 as well.
        TTestImage Target(Width, Height, 0xA5);
        Reduce(Block, Source, Target);
        ASSERT_EQ(PixelBytes(Target, Width, Height), DefinedBlockMean(Source, Block, Width, Height))
            << Block << "x" << Block << ", " << Width << " x " << Height << ", round " << Round;
    }
}

TEST(BlockMean, NothingBeyondTheReducedRegionReachesTheOutput)
{
    // As with factor 2 on the 1024 x 1024 bitmap: only its top-left
    // 512 x 512 counts. Scaled down: a 64 x 64 source into 16 x 16.
    std::mt19937 Random(7);
    TTestImage Source(64, 64);
    for (int32_t Y = 0; Y < 64; ++Y) {
        // C++ leaves open in which order the three calls in one argument list are made. That does
        // not matter here, because both reductions start from this same source.
        for (int32_t X = 0; X < 64; ++X)
            Source.SetPixel(X, Y, Random() & 0xFF, Random() & 0xFF, Random() & 0xFF);
    }
    TTestImage Expected(16, 16);
    BlockMean2x2(Source, Expected);
    for (int32_t Y = 0; Y < 64; ++Y) {
        for (int32_t X = 0; X < 64; ++X) {
            // 16 target pixels of 2 source pixels each read columns and rows 0 to 31; the rest is
            // overwritten after Expected was made.
            if (X >= 32 || Y >= 32)
                Source.SetPixel(X, Y, 255, 0, 255);
        }
    }
    TTestImage Target(16, 16);
    BlockMean2x2(Source, Target);
    EXPECT_EQ(Target, Expected);
}

TEST(BlockMean, ABoxReducesItsPixelsOnlyAndIsCutToTheImages)
{
    // Box is what the call is given, Reduced what it may write, both in target pixels with Right
    // and Bottom exclusive. {-4, -3, 2, 2} is cut to {0, 0, 2, 2} and {6, 5, 40, 30} to {6, 5, 11,
    // 7}. {5, 5, 5, 7} has no width, so nothing may be written.
    struct Case {
        TPixelBox Box;
        TPixelBox Reduced;
    };
    // Boxes at every offset of the four-pixel steps, and boxes reaching past
    // the 11 x 7 target.
    const Case Cases[] = {{{0, 0, 11, 7}, {0, 0, 11, 7}},  {{3, 2, 8, 5}, {3, 2, 8, 5}},
                          {{1, 0, 10, 1}, {1, 0, 10, 1}},  {{-4, -3, 2, 2}, {0, 0, 2, 2}},
                          {{6, 5, 40, 30}, {6, 5, 11, 7}}, {{5, 5, 5, 7}, {5, 5, 5, 7}}};
    std::mt19937 Random(31);
    for (int32_t Block : {2, 4}) {
        TTestImage Source(Block * 11, Block * 7);
        for (int32_t Y = 0; Y < Source.Height(); ++Y) {
            for (int32_t X = 0; X < Source.Width(); ++X)
                Source.SetPixel(X, Y, Random() & 0xFF, Random() & 0xFF, Random() & 0xFF);
        }
        // Reduced without a box to serve as the reference: a box must give the same bytes as the
        // full run, wherever its left edge falls within the four-pixel steps.
        TTestImage Whole(11, 7);
        Reduce(Block, Source, Whole);
        for (const Case& C : Cases) {
            TTestImage Target(11, 7, 0xA5);
            if (Block == 2)
                BlockMean2x2(Source, Target, C.Box);
            else
                BlockMean4x4(Source, Target, C.Box);
            for (int32_t Y = 0; Y < 7; ++Y) {
                for (int32_t X = 0; X < 11; ++X) {
                    const bool Inside = X >= C.Reduced.Left && X < C.Reduced.Right && Y >= C.Reduced.Top &&
                                        Y < C.Reduced.Bottom;
                    for (int Channel = 0; Channel < 3; ++Channel) {
                        // Outside the box the marker must survive, which also catches a vector
                        // store that reaches past the box's right edge.
                        ASSERT_EQ(Target.At(X, Y, Channel), Inside ? Whole.At(X, Y, Channel) : 0xA5)
                            << Block << "x" << Block << " box " << C.Box.Left << ", " << C.Box.Top << ", "
                            << C.Box.Right << ", " << C.Box.Bottom << " at " << X << ", " << Y;
                    }
                }
            }
        }
    }
}

TEST(BlockMean, ATargetLargerThanTheSourceCoversOnlyTheBlocksThatExist)
{
    for (int32_t Block : {2, 4}) {
        // The extra column and row do not make up a full block. For Block 4 the source is 21 x 13
        // and holds 5 x 3 blocks, so the rest of the 9 x 6 target has to keep its 7.
        TTestImage Source(Block * 5 + 1, Block * 3 + 1, 200);
        TTestImage Target(9, 6, 7);
        Reduce(Block, Source, Target);
        for (int32_t Y = 0; Y < 6; ++Y) {
            for (int32_t X = 0; X < 9; ++X) {
                const uint8_t Expected = X < 5 && Y < 3 ? 200 : 7;
                ASSERT_EQ(Target.At(X, Y, 1), Expected) << Block << "x" << Block << " at " << X << ", " << Y;
            }
        }
    }
}

} // namespace
