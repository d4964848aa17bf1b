/*
 * Checks the calibration state's functions by their effect on its fields: the start values, moving
 * the source point, grabbing and dragging target corners, the reset and the sample factor. Most
 * tests take a fresh state from InitialState, change it through the functions or directly, and
 * compare the fields with literal values. The corner arrays and grab flags share one order, LO,
 * RO, RU, LU, which is also the order in which a press looks for a corner.
 */
#include "model/calibration.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// InitCalibration leaves the grab flags alone, so here they have the values a default-constructed
// TCalibration gives them.
TCalibration InitialState()
{
    TCalibration State;
    InitCalibration(State);
    return State;
}

TEST(Calibration, InitGivesTheStartingValuesAndLeavesGrabFlags)
{
    TCalibration State;
    // Set before the call so that a change would show: the flag at index 2 has to be still true
    // afterwards.
    State.FCornerGrabbed[CornerRU] = true;
    InitCalibration(State);

    EXPECT_EQ(State.FSampleFactor, 2);
    EXPECT_EQ(State.FSourcePoint, (TBytePoint{127, 127}));
    EXPECT_EQ(State.FSourceCorners, (TCorners{{{0, 0}, {255, 0}, {255, 255}, {0, 255}}}));
    EXPECT_EQ(State.FTargetCorners, (TCorners{{{64, 64}, {196, 64}, {196, 196}, {64, 196}}}));
    EXPECT_EQ(State.FCorrectedPoint, (TPoint{127, 127}));
    EXPECT_EQ(State.FCornerGrabbed, (std::array<bool, 4>{false, false, true, false}));
}

TEST(Calibration, MovePointToMovesEachAxisOnlyWithinTheSquare)
{
    struct Case {
        int32_t X, Y;
        TBytePoint Expected;
    };
    // An axis out of range keeps its 127 while the other still moves. Narrowing to a byte before
    // the range check would fail here, as 300 would pass as 44 and 256 as 0.
    const Case Cases[] = {
        {300, 40, {127, 40}},     {-1, -1, {127, 127}},          {0, 255, {0, 255}},
        {255, 256, {255, 127}},   {INT32_MIN, INT32_MAX, {127, 127}}, {10, -300, {10, 127}},
    };
    for (const Case& C : Cases) {
        TCalibration State = InitialState();
        MovePointTo(State, C.X, C.Y);
        EXPECT_EQ(State.FSourcePoint, C.Expected) << "MovePointTo(" << C.X << ", " << C.Y << ")";
    }
}

TEST(Calibration, HitTestCornerIsTheOpenNineByNineSquare)
{
    struct Case {
        TPoint P;
        int32_t X, Y;
        bool Hit;
    };
    // A hit needs a distance below 5 on both axes, so 60 to 68 hit around 64, and 59 and 69 miss.
    // In the last two cases a 32-bit difference would wrap to 1 or -1 and look like a hit.
    const Case Cases[] = {
        {{64, 64}, 64, 64, true},
        {{64, 64}, 68, 60, true},
        {{64, 64}, 69, 64, false},
        {{64, 64}, 59, 64, false},
        {{64, 64}, 60, 68, true},
        {{64, 64}, 64, 69, false},
        {{-3, 1000}, 0, 996, true},
        // Corners at the ends of the 32-bit range keep their square.
        {{INT32_MIN, INT32_MAX}, INT32_MIN + 4, INT32_MAX - 4, true},
        {{INT32_MIN, INT32_MAX}, INT32_MAX, INT32_MIN, false},
        {{INT32_MAX, INT32_MIN}, INT32_MIN, INT32_MAX, false},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(HitTestCorner(C.P, C.X, C.Y), C.Hit) << "P (" << C.P.X << ", " << C.P.Y << ") at " << C.X << ", " << C.Y;
}

std::array<bool, 4> GrabbedAfterPress(const TCorners& Corners, int32_t X, int32_t Y)
{
    TCalibration State = InitialState();
    State.FTargetCorners = Corners;
    // With each flag set beforehand, the result also shows that a press clears the flags of the
    // corners it doesn't take.
    State.FCornerGrabbed.fill(true);
    GrabCorner(State, X, Y);
    return State.FCornerGrabbed;
}

TEST(Calibration, GrabCornerTakesTheFirstHitInCornerOrder)
{
    using Flags = std::array<bool, 4>;
    const TCorners Initial = InitialTargetCorners;
    EXPECT_EQ(GrabbedAfterPress(Initial, 68, 60), (Flags{true, false, false, false}));
    EXPECT_EQ(GrabbedAfterPress(Initial, 69, 64), (Flags{false, false, false, false}));
    EXPECT_EQ(GrabbedAfterPress(Initial, 196, 200), (Flags{false, false, true, false}));
    EXPECT_EQ(GrabbedAfterPress(Initial, 62, 199), (Flags{false, false, false, true}));

    const TCorners AllTogether{{{100, 100}, {100, 100}, {100, 100}, {100, 100}}};
    EXPECT_EQ(GrabbedAfterPress(AllTogether, 101, 99), (Flags{true, false, false, false}));
    // RU and LU are both within 1 of the press at 51,51; RU wins by its lower index.
    const TCorners RUOnLU{{{0, 0}, {255, 0}, {50, 50}, {52, 52}}};
    EXPECT_EQ(GrabbedAfterPress(RUOnLU, 51, 51), (Flags{false, false, true, false}));
    // At x 52 both RO and RU are in reach and RO comes first; at 55 RO is 5 away, just out of
    // reach, and RU is taken.
    const TCorners ROOverlapsRU{{{0, 0}, {50, 50}, {53, 50}, {0, 255}}};
    EXPECT_EQ(GrabbedAfterPress(ROOverlapsRU, 52, 50), (Flags{false, true, false, false}));
    EXPECT_EQ(GrabbedAfterPress(ROOverlapsRU, 55, 50), (Flags{false, false, true, false}));
}

TEST(Calibration, GrabSurvivesTheReleaseUntilTheNextPress)
{
    TCalibration State = InitialState();
    GrabCorner(State, 196, 64);
    // Drags set an absolute position, so the second replaces the first, and targets aren't held to
    // the byte square: 5000 and -7 stay as given.
    DragCornersTo(State, -40, 300);
    DragCornersTo(State, 5000, -7);
    EXPECT_EQ(State.FTargetCorners, (TCorners{{{64, 64}, {5000, -7}, {196, 196}, {64, 196}}}));

    // A release changes nothing in the state; the next drag still moves RO.
    DragCornersTo(State, 20, 21);
    EXPECT_EQ(State.FTargetCorners[CornerRO], (TPoint{20, 21}));

    GrabCorner(State, 0, 0);  // hits nothing, but clears the grab
    // With no corner grabbed the drag moves nothing, and RO stays at 20,21.
    DragCornersTo(State, 1, 1);
    EXPECT_EQ(State.FTargetCorners, (TCorners{{{64, 64}, {20, 21}, {196, 196}, {64, 196}}}));
}

TEST(Calibration, ResetRestoresPointAndCornersOnly)
{
    TCalibration State = InitialState();
    // Index 2 gives factor 4, not the initial 2, so the check after the reset can tell a kept
    // factor from a restored one.
    SetSampleFactorFromIndex(State, 2);
    GrabCorner(State, 64, 196);
    DragCornersTo(State, -1000, 1000);
    MovePointTo(State, 3, 4);
    State.FCorrectedPoint = {-5, 9};

    ResetCalibration(State);

    EXPECT_EQ(State.FSourcePoint, (TBytePoint{127, 127}));
    EXPECT_EQ(State.FTargetCorners, InitialTargetCorners);
    EXPECT_EQ(State.FCorrectedPoint, (TPoint{127, 127}));
    EXPECT_EQ(State.FSourceCorners, SourceSquareCorners);
    EXPECT_EQ(State.FSampleFactor, 4);
    // The grab outlives the reset as well, so a drag that follows would still move LU.
    EXPECT_TRUE(State.FCornerGrabbed[CornerLU]);
}

TEST(Calibration, SampleFactorFollowsTheListIndex)
{
    // Stands for an index the list doesn't have; it can't be mistaken for a factor, which is 1, 2
    // or 4 here.
    constexpr int Unchanged = -1;
    struct Case {
        int32_t Index;
        int Expected;
    };
    const Case Cases[] = {{0, 1}, {1, 2}, {2, 4}, {-1, Unchanged}, {3, Unchanged}, {INT32_MIN, Unchanged},
                          {INT32_MAX, Unchanged}};
    for (const Case& C : Cases) {
        // Trying each start factor tells an ignored index from one that falls back to a fixed
        // factor: from a start of 4, index 3 has to leave 4.
        for (const int32_t StartIndex : {0, 1, 2}) {
            TCalibration State = InitialState();
            SetSampleFactorFromIndex(State, StartIndex);
            const uint8_t Start = State.FSampleFactor;
            SetSampleFactorFromIndex(State, C.Index);
            EXPECT_EQ(State.FSampleFactor, C.Expected == Unchanged ? Start : C.Expected)
                << "index " << C.Index << " after factor " << int{Start};
        }
    }
}

}  // namespace
