#include "model/mapping.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr TCorners Skewed{{{20, 30}, {230, 10}, {240, 250}, {5, 200}}};

TPoint Map(TMappingMethod Method, const TCorners& Corners, TBytePoint Point)
{
    TCalibration State;
    InitCalibration(State);
    State.FTargetCorners = Corners;
    State.FSourcePoint = Point;
    MapByMethodIndex(State, Method);
    return State.FCorrectedPoint;
}

TEST(Mapping, KnownPoints)
{
    struct Case {
        TCorners Corners;
        TBytePoint Point;
        TPoint Bilinear, Barycentric;
    };
    const Case Cases[] = {
        // 64 + 132 * 127 / 255 = 129.74, truncated.
        {InitialTargetCorners, {127, 127}, {129, 129}, {129, 129}},
        {InitialTargetCorners, {0, 0}, {64, 64}, {64, 64}},
        {InitialTargetCorners, {255, 0}, {196, 64}, {196, 64}},
        {InitialTargetCorners, {255, 255}, {196, 196}, {196, 196}},
        {InitialTargetCorners, {0, 255}, {64, 196}, {64, 196}},
        // 108 exactly, but the stored barycentric weights add up to slightly
        // less than 1/3 while the stored t lies slightly above it.
        {InitialTargetCorners, {12, 85}, {70, 108}, {70, 107}},
        // On the diagonal: triangle A with a zero edge weight.
        {Skewed, {127, 127}, {123, 122}, {129, 139}},
        {Skewed, {200, 50}, {185, 58}, {186, 61}},
        {Skewed, {50, 200}, {53, 170}, {54, 173}},
        // Outside the view, truncated toward zero (not floor): -0.5 gives 0.
        {{{{-1, -1}, {0, -1}, {0, 0}, {-1, 0}}}, {127, 127}, {0, 0}, {0, 0}},
        {{{{-100, -50}, {-300, -50}, {-300, -250}, {-100, -250}}}, {127, 127}, {-199, -149}, {-199, -149}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Map(MethodBilinear, C.Corners, C.Point), C.Bilinear)
            << "bilinear at (" << int{C.Point.X} << ", " << int{C.Point.Y} << ")";
        EXPECT_EQ(Map(MethodBarycentric, C.Corners, C.Point), C.Barycentric)
            << "barycentric at (" << int{C.Point.X} << ", " << int{C.Point.Y} << ")";
    }
}

TEST(Mapping, SourceCornersLandOnTargetCornersForAnyTarget)
{
    const TCorners Targets[] = {InitialTargetCorners, Skewed, {{{-7000, 12}, {300, -900}, {1, 1}, {250, 260}}}};
    for (const TCorners& Target : Targets) {
        for (int Corner = 0; Corner < CornerCount; ++Corner) {
            const TPoint S = SourceSquareCorners[Corner];
            const TBytePoint Point{static_cast<uint8_t>(S.X), static_cast<uint8_t>(S.Y)};
            EXPECT_EQ(Map(MethodBilinear, Target, Point), Target[Corner]) << "corner " << Corner;
            EXPECT_EQ(Map(MethodBarycentric, Target, Point), Target[Corner]) << "corner " << Corner;
        }
    }
}

TEST(Mapping, IndexOutsideTheListLeavesTheCorrectedPoint)
{
    for (const int32_t Index : {-1, 2, INT32_MIN, INT32_MAX}) {
        TCalibration State;
        InitCalibration(State);
        State.FCorrectedPoint = {-3, 4000};
        MapByMethodIndex(State, Index);
        EXPECT_EQ(State.FCorrectedPoint, (TPoint{-3, 4000})) << "index " << Index;
    }
}

TEST(Mapping, CornersAtTheEndsOfTheRangeWrapAsThirtyTwoBitIntegers)
{
    const TCorners Extreme{{{INT32_MAX, INT32_MIN}, {0, 0}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX}}};
    // At RU the diagonal weight is 1 and the edge weight 0: RU - LO wraps to
    // 1 (and -1), so X = 1 + INT32_MAX = 2^31, whose low 32 bits are INT32_MIN.
    EXPECT_EQ(Map(MethodBarycentric, Extreme, {255, 255}), (TPoint{INT32_MIN, INT32_MAX}));
    // Bilinear at RU takes RU's own coordinates with weight 1.
    EXPECT_EQ(Map(MethodBilinear, Extreme, {255, 255}), (TPoint{INT32_MIN, INT32_MAX}));

    // All corners on one point: the differences vanish and every probe point
    // lands exactly there.
    const TCorners Collapsed{{{INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX},
                              {INT32_MIN, INT32_MAX}}};
    for (const TBytePoint Point : {TBytePoint{0, 0}, TBytePoint{13, 200}, TBytePoint{200, 13}})
        EXPECT_EQ(Map(MethodBarycentric, Collapsed, Point), (TPoint{INT32_MIN, INT32_MAX}));
}

}  // namespace
