#include "platform/core/layout/layout_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LayoutScaling, ScaleValueRoundsHalfAwayFromZero)
{
    struct TCase {
        int32_t Number, Numerator, Denominator, Expected;
    };
    const TCase Cases[] = {
        {-11, 120, 96, -14},  // -13.75
        {-11, 144, 96, -17},  // -16.5
        {11, 144, 96, 17},
        {537, 16, 13, 661},   // 660.92
        {369, 16, 13, 454},   // 454.15
        {13, 13, 13, 13},
        {0, 5, 3, 0},
        {1, 1, 2, 1},         // 0.5
        {-1, 1, 2, -1},
        {1, 1, 3, 0},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(ScaleValue(Case.Number, Case.Numerator, Case.Denominator), Case.Expected)
            << Case.Number << " * " << Case.Numerator << " / " << Case.Denominator;
    }
    // The product is formed in 64 bits.
    EXPECT_EQ(ScaleValue(2000000000, 3, 4), 1500000000);
}

TEST(LayoutScaling, BoundsScaleByTheirEdgesSoNeighboursKeepTouching)
{
    // Two views side by side, 8 pixels apart, at 16/13.
    const TBounds Left = ScaleBounds({8, 72, 256, 256}, 16, 13);
    const TBounds Right = ScaleBounds({264, 72, 8, 256}, 16, 13);
    EXPECT_EQ(Left, (TBounds{10, 89, 315, 315}));
    EXPECT_EQ(Left.Left + Left.Width, Right.Left);
    EXPECT_EQ(ScaleBounds({8, 72, 256, 256}, 13, 13), (TBounds{8, 72, 256, 256}));
}

TEST(LayoutScaling, ScalesOnlyOnAnotherResolutionWithAnotherTextHeight)
{
    std::vector<int32_t> Measured;
    const auto Measure = [&Measured](int32_t FontHeight) {
        Measured.push_back(FontHeight);
        return FontHeight == -14 ? 16 : 13;
    };

    // At the stored resolution nothing is converted or measured.
    TLayoutScale Scale = ScaleForScreen(-11, 96, 13, 96, Measure);
    EXPECT_EQ(Scale.FontHeight, -11);
    EXPECT_FALSE(Scale.Scales());
    EXPECT_TRUE(Measured.empty());

    // 120 pixels per inch: the font grows to -14 and its text to 16 pixels.
    Scale = ScaleForScreen(-11, 96, 13, 120, Measure);
    EXPECT_EQ(Scale.FontHeight, -14);
    EXPECT_EQ(Measured, std::vector<int32_t>{-14});
    EXPECT_TRUE(Scale.Scales());
    EXPECT_EQ(Scale.Numerator, 16);
    EXPECT_EQ(Scale.Denominator, 13);

    // Another resolution whose font still measures 13 scales nothing.
    Scale = ScaleForScreen(-11, 96, 13, 100, Measure);
    EXPECT_EQ(Scale.FontHeight, -11);
    EXPECT_FALSE(Scale.Scales());

    // A font that measures no height leaves the layout as stored.
    Scale = ScaleForScreen(-11, 96, 13, 120, [](int32_t) { return 0; });
    EXPECT_EQ(Scale.FontHeight, -14);
    EXPECT_FALSE(Scale.Scales());
}

}  // namespace
