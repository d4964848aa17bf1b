// The crosses and the session: which cross is asked for, and which taps it
// takes or refuses.
#include <gtest/gtest.h>

#include "calibrate/taps/calibration_session.h"

namespace {

// Readings 0..999 on both axes, shift 0: raw readings are device readings.
const TDeviceAxes Axes{{0, 999}, {0, 999}};
const TScreenSize Screen{800, 480};

// A panel whose raw reading is one per screen pixel, plus 100.
TTap TapAt(int32_t X, int32_t Y, TTouchFault Fault = TTouchFault::None)
{
    return {Fault, {X + 100, Y + 100}, {X + 100, Y + 100}};
}

TTap TapAtCross(const TCalibrationSession& Session)
{
    return TapAt(Session.Current().FX, Session.Current().FY);
}

void TakeCorners(TCalibrationSession& Session)
{
    for (int Corner = 0; Corner < 4; ++Corner)
        ASSERT_TRUE(Session.Take(TapAtCross(Session)));
}

TEST(Crosses, NineAtEighthsOfTheScreenInIntegerDivision)
{
    const std::vector<TCross> Crosses = CrossesOf({1279, 799}, 9);
    const char* const Names[] = {"LO", "RO", "RU", "LU", "centre", "top", "right", "bottom", "left"};
    // 1279 / 8 = 159, 1279 / 2 = 639, 7 * 1279 / 8 = 1119; 799: 99, 399, 699.
    const int32_t Positions[9][2] = {{159, 99},  {1119, 99},  {1119, 699}, {159, 699}, {639, 399},
                                     {639, 99},  {1119, 399}, {639, 699},  {159, 399}};
    ASSERT_EQ(Crosses.size(), 9u);
    for (size_t Index = 0; Index < 9; ++Index) {
        EXPECT_EQ(Crosses[Index].FName, Names[Index]);
        EXPECT_EQ(Crosses[Index].FX, Positions[Index][0]);
        EXPECT_EQ(Crosses[Index].FY, Positions[Index][1]);
    }
    EXPECT_EQ(CrossesOf({1279, 799}, 5).back().FName, "centre");
    // A quarter of the shorter spacing: 699 - 399 = 300 down, 639 - 159 = 480 across.
    EXPECT_DOUBLE_EQ(MisclickReach({1279, 799}), 75.0);
}

TEST(CalibrationSession, FiveTargetsStopAfterTheCentre)
{
    TCalibrationSession Session(Screen, 5, Axes, 1000);
    TakeCorners(Session);
    EXPECT_EQ(Session.Left(), 1);
    EXPECT_EQ(Session.Current().FName, "centre");
    EXPECT_TRUE(Session.Take(TapAtCross(Session)));
    EXPECT_TRUE(Session.Done());
    EXPECT_TRUE(Session.Refusals().empty());
}

TEST(CalibrationSession, TouchFaultsAreRefusedWithTheirReasonAndAskedForAgain)
{
    TCalibrationSession Session(Screen, 9, Axes, 1000);
    EXPECT_FALSE(Session.Take(TapAt(100, 60, TTouchFault::Drag)));
    EXPECT_FALSE(Session.Take(TapAt(100, 60, TTouchFault::SecondFinger)));
    EXPECT_FALSE(Session.Take(TapAt(0, 0, TTouchFault::NoPosition)));
    EXPECT_EQ(Session.Current().FName, "LO");
    ASSERT_EQ(Session.Refusals().size(), 3u);
    EXPECT_EQ(Session.Refusals()[0].FReason, TouchFaultText(TTouchFault::Drag));
    EXPECT_EQ(Session.Refusals()[1].FReason, "a second finger touched");
    EXPECT_FALSE(Session.Refusals()[2].FRaw.has_value());
    EXPECT_EQ(Session.LastRefusal(), "Tap refused: the touch gave no position.");
    EXPECT_TRUE(Session.Take(TapAtCross(Session)));
    EXPECT_EQ(Session.LastRefusal(), "");
}

TEST(CalibrationSession, FourthCornerThatBendsTheQuadrilateralIsAMisclickUntilRepeated)
{
    TCalibrationSession Session(Screen, 9, Axes, 1000);
    for (int Corner = 0; Corner < 3; ++Corner)
        ASSERT_TRUE(Session.Take(TapAtCross(Session)));
    // Inside the triangle LO, RO, RU.
    EXPECT_FALSE(Session.Take(TapAt(500, 200)));
    ASSERT_EQ(Session.Refusals().size(), 1u);
    EXPECT_EQ(Session.Refusals()[0].FCross, "LU");
    EXPECT_EQ(Session.Refusals()[0].FReason,
              "the four corner taps make no convex quadrilateral: it bends inward at LU");
    // Elsewhere, still wrong: refused again. Then twice at one place, 20
    // readings apart (the limit of 2 % of 1000): taken.
    EXPECT_FALSE(Session.Take(TapAt(400, 150)));
    EXPECT_FALSE(Session.Take(TapAt(420, 170, TTouchFault::Drag)));
    EXPECT_TRUE(Session.Take(TapAt(420, 170)));
    EXPECT_EQ(Session.CornerCheck().Fault, ECKENRICHTER_SOURCE_NOT_CONVEX);
}

TEST(CalibrationSession, TurnedAndMirroredCornersAreNoMisclick)
{
    // Mirrored left to right: LO reads where the screen's right is.
    TCalibrationSession Session(Screen, 9, Axes, 1000);
    for (int Corner = 0; Corner < 4; ++Corner)
        ASSERT_TRUE(Session.Take(TapAt(800 - Session.Current().FX, Session.Current().FY)));
    EXPECT_EQ(Session.CornerCheck().Fault, ECKENRICHTER_USABLE);
    EXPECT_TRUE(Session.Take(TapAt(800 - Session.Current().FX, Session.Current().FY)));
}

TEST(CalibrationSession, MeasuringTapFartherThanAQuarterOfTheSpacingIsAMisclick)
{
    // 800 x 480: crosses 180 apart down, 300 across; the reach is 45 px.
    TCalibrationSession Session(Screen, 9, Axes, 1000);
    TakeCorners(Session);
    const TCross Centre = Session.Current();
    EXPECT_TRUE(Session.Take(TapAt(Centre.FX + 27, Centre.FY + 36)));  // 45 px: taken
    EXPECT_FALSE(Session.Take(TapAt(Session.Current().FX + 28, Session.Current().FY + 36)));
    ASSERT_EQ(Session.Refusals().size(), 1u);
    EXPECT_EQ(Session.Refusals()[0].FCross, "top");
    EXPECT_EQ(Session.Refusals()[0].FReason,
              "it lands 45.61 px from the cross through the corners' map, more than 45.00 px");
    // 21 readings from the refused tap is another place, refused anew; 20
    // from that one is the same place, taken.
    EXPECT_FALSE(Session.Take(TapAt(Session.Current().FX + 49, Session.Current().FY + 36)));
    EXPECT_TRUE(Session.Take(TapAt(Session.Current().FX + 69, Session.Current().FY + 36)));
    EXPECT_EQ(Session.Taken().back().FCross.FName, "top");
    EXPECT_EQ(Session.Current().FName, "right");
}

// A check judges every tap, corners too, by where its stack lands it: here
// 100 readings less, the pixel that TapAt's panel gives.
TEST(CalibrationSession, ACheckRefusesATapThatLandsFartherThanTheReachUntilRepeated)
{
    TCalibrationSession Session(Screen, 9, Axes, 1000, [](TEckenrichterPoint Device) {
        return TEckenrichterPoint{Device.X - 100, Device.Y - 100};
    });
    EXPECT_TRUE(Session.Checks());
    EXPECT_TRUE(Session.Take(TapAt(Session.Current().FX + 27, Session.Current().FY - 36)));
    EXPECT_EQ(Session.Landed(Session.Taken().back()).X, Session.Taken().back().FCross.FX + 27);
    EXPECT_FALSE(Session.Take(TapAt(Session.Current().FX - 28, Session.Current().FY + 36)));
    ASSERT_EQ(Session.Refusals().size(), 1u);
    EXPECT_EQ(Session.Refusals()[0].FCross, "RO");
    EXPECT_EQ(Session.Refusals()[0].FReason, "it lands 45.61 px from the cross, more than 45.00 px");
    EXPECT_EQ(Session.LastRefusal(), "Tap refused: it lands 45.61 px from the cross, more than 45.00 px.");
    EXPECT_TRUE(Session.Take(TapAt(Session.Current().FX - 30, Session.Current().FY + 36)));
    EXPECT_TRUE(Session.Take(TapAtCross(Session)));
    EXPECT_TRUE(Session.Take(TapAt(Session.Current().FX, Session.Current().FY - 45)));
    EXPECT_EQ(Session.Current().FName, "centre");
}

}  // namespace
