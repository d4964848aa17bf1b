// A long random sequence of the operations that input and the refresh cycle
// apply, with the state's invariants checked after every step. Run under the
// sanitizers, it also shows that no input leads to undefined behaviour.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "model/calibration.h"
#include "model/mapping.h"

namespace {

using namespace Eckenrichter;

// Drives one calibration state through random operations and checks it after each of them. Each
// step copies the state, draws a point and one of six operations, applies it and compares the
// result with the copy, then checks what must hold after any operation. The state carries over
// between steps, so a grab made in one step decides what a later drag moves. The test runs four
// fixed seeds, and a seed repeats its sequence only while the order and number of draws stay the
// same.
class TOperationSequence {
public:
    explicit TOperationSequence(uint32_t Seed) : FRandom(Seed) { InitCalibration(FState); }

    void Step()
    {
        const TCalibration Before = FState;
        const int32_t X = Coordinate();
        const int32_t Y = Coordinate();
        const int Operation = Pick(0, 5);
        switch (Operation) {
        case 0:
            MovePointTo(FState, X, Y);
            ExpectAxisMoved(Before.FSourcePoint.X, FState.FSourcePoint.X, X);
            ExpectAxisMoved(Before.FSourcePoint.Y, FState.FSourcePoint.Y, Y);
            break;
        case 1: {
            // Corners are walked in index order and the first one hit must be the one grabbed. If
            // corners 1 and 3 both lie under the point, 1 is grabbed and 3 may stay free. A grab
            // left from an earlier press fails here unless its corner is hit again.
            GrabCorner(FState, X, Y);
            int Grabbed = 0;
            for (int Corner = 0; Corner < CornerCount; ++Corner) {
                const bool Hit = HitTestCorner(FState.FTargetCorners[Corner], X, Y);
                if (FState.FCornerGrabbed[Corner]) {
                    ++Grabbed;
                    EXPECT_TRUE(Hit);
                } else if (Grabbed == 0) {
                    EXPECT_FALSE(Hit) << "an earlier corner that was hit was not grabbed";
                }
            }
            EXPECT_LE(Grabbed, 1);
            break;
        }
        case 2:
            DragCornersTo(FState, X, Y);
            for (int Corner = 0; Corner < CornerCount; ++Corner) {
                // The grabbed corner lands exactly on the point, unclamped, even at the ends of
                // the 32-bit range.
                const TPoint Expected = FState.FCornerGrabbed[Corner] ? TPoint{X, Y} : Before.FTargetCorners[Corner];
                EXPECT_EQ(FState.FTargetCorners[Corner], Expected);
            }
            break;
        case 3:
            ResetCalibration(FState);
            EXPECT_EQ(FState.FTargetCorners, InitialTargetCorners);
            EXPECT_EQ(FState.FSampleFactor, Before.FSampleFactor);
            break;
        case 4:
            // Whatever index is drawn, ExpectInvariants still requires a factor of 1, 2 or 4.
            SetSampleFactorFromIndex(FState, Pick(-2, 4));
            break;
        case 5: {
            const int32_t Method = Pick(-1, 2);
            MapByMethodIndex(FState, Method);
            if (Method != MethodBilinear && Method != MethodBarycentric) {
                EXPECT_EQ(FState.FCorrectedPoint, Before.FCorrectedPoint);
            }
            break;
        }
        }
        ExpectInvariants();
        if (Operation != 1) {
            EXPECT_EQ(FState.FCornerGrabbed, Before.FCornerGrabbed) << "only a press changes the grab";
        }
    }

private:
    // Mostly near the view, sometimes anywhere in the 32-bit range.
    int32_t Coordinate()
    {
        // A quarter of the draws span the whole range, a quarter lie within 5 of its ends, and
        // half fall in or just around 0..255.
        switch (Pick(0, 3)) {
        case 0: return Pick(INT32_MIN, INT32_MAX);
        case 1: return Pick(0, 1) ? INT32_MIN + Pick(0, 5) : INT32_MAX - Pick(0, 5);
        default: return Pick(-20, 280);
        }
    }

    int32_t Pick(int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(FRandom); }

    // Each axis is judged alone: a request for (300, 10) leaves X and moves Y to 10.
    static void ExpectAxisMoved(uint8_t Before, uint8_t After, int32_t Requested)
    {
        if (Requested >= 0 && Requested <= 255) {
            EXPECT_EQ(After, Requested);
        } else {
            EXPECT_EQ(After, Before);
        }
    }

    void ExpectInvariants()
    {
        EXPECT_EQ(FState.FSourceCorners, SourceSquareCorners);
        EXPECT_TRUE(FState.FSampleFactor == 1 || FState.FSampleFactor == 2 || FState.FSampleFactor == 4);
        int Grabbed = 0;
        for (const bool Flag : FState.FCornerGrabbed)
            Grabbed += Flag;
        EXPECT_LE(Grabbed, 1);
    }

    std::mt19937 FRandom;
    TCalibration FState;
};

TEST(RandomOperations, InvariantsHoldThroughoutLongSequences)
{
    for (const uint32_t Seed : {1u, 2u, 3u, 20261216u}) {
        TOperationSequence Sequence(Seed);
        // A failure ends the steps at once and stays set for later seeds, so the first seed
        // reported is the one to replay.
        for (int Step = 0; Step < 20000 && !::testing::Test::HasFailure(); ++Step)
            Sequence.Step();
        EXPECT_FALSE(::testing::Test::HasFailure()) << "seed " << Seed;
    }
}

}  // namespace
