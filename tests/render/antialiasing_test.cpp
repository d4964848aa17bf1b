/*
 * Runs both antialiasing filters at the program's own sizes, from 1024 x 1024 to 256 x 256, and
 * compares every output byte with the result of DefinedBlockMean. The fixture fills the large
 * bitmap with noise through ScanLine before each test. The last test covers that noise by drawing
 * on the canvas, to show that the filters read the same pixels GDI writes.
 */
#include "render/antialiasing.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/render/defined_block_mean.h"

namespace {

// The program's two bitmaps, the large one full of noise.
class Antialiasing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Oversampled.SetPixelFormat(pf24bit);
        Oversampled.SetSize(1024, 1024);
        Display.SetPixelFormat(pf24bit);
        Display.SetSize(256, 256);
        // The seed is fixed, so each test starts from the same noise.
        std::mt19937 Random(99);
        for (int Y = 0; Y < 1024; ++Y) {
            uint8_t* Row = Oversampled.ScanLine(Y);
            for (int X = 0; X < 3 * 1024; ++X)
                Row[X] = static_cast<uint8_t>(Random());
        }
    }

    TBitmap Oversampled;
    TBitmap Display;
};

TEST_F(Antialiasing, SixteenSamplesReduceTheWholeBitmapAsDefined)
{
    Antialiasing16x(Oversampled, Display);
    EXPECT_EQ(PixelBytes(Display, 256, 256), DefinedBlockMean(Oversampled, 4, 256, 256));
}

TEST_F(Antialiasing, FourSamplesReduceTheTopLeftQuarterAsDefined)
{
    Antialiasing4x(Oversampled, Display);
    const std::vector<uint8_t> Expected = DefinedBlockMean(Oversampled, 2, 256, 256);
    EXPECT_EQ(PixelBytes(Display, 256, 256), Expected);

    // Nothing beyond column or row 511 reaches the output.
    for (int Y = 0; Y < 1024; ++Y) {
        uint8_t* Row = Oversampled.ScanLine(Y);
        // Rows above 512 are overwritten from column 512 on and the rows below from column 0,
        // which leaves just the top-left quarter as it was.
        for (int X = Y < 512 ? 512 : 0; X < 1024; ++X)
            Row[3 * X] = Row[3 * X + 1] = Row[3 * X + 2] = 255;
    }
    Antialiasing4x(Oversampled, Display);
    EXPECT_EQ(PixelBytes(Display, 256, 256), Expected);
}

TEST_F(Antialiasing, DrawingOnTheCanvasIsSeenByTheFilters)
{
    TCanvas& Canvas = Oversampled.Canvas();
    Canvas.Pen.SetStyle(psClear);
    Canvas.Brush.SetColor(clRed);
    // With a clear pen GDI omits the last column and row, so 1025 is needed to cover all 1024.
    Canvas.Rectangle(0, 0, 1025, 1025);
    Antialiasing16x(Oversampled, Display);
    const uint8_t* Row = Display.ScanLine(100);
    EXPECT_EQ(Row[3 * 7 + 0], 0);
    EXPECT_EQ(Row[3 * 7 + 1], 0);
    EXPECT_EQ(Row[3 * 7 + 2], 255);
}

} // namespace
