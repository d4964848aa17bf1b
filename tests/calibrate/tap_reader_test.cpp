// The taps a stream of evdev events makes: single touch and protocol B's
// first finger, the median, the drag limit, and the touches refused.
#include <gtest/gtest.h>

#include <vector>

#include "calibrate/taps/tap_reader.h"

namespace {

using namespace InputCodes;

// Axes of unequal range with a minimum other than 0: 2 % is 100 on x and
// 40 on y.
const TDeviceAxes Axes{{100, 5099}, {-500, 1499}};

class TEvents {
public:
    TEvents& Abs(uint16_t Code, int32_t Value) { return Add(EvAbs, Code, Value); }
    TEvents& Touch(int32_t Value) { return Add(EvKey, BtnTouch, Value); }
    TEvents& Frame() { return Add(EvSyn, SynReport, 0); }
    TEvents& Add(uint16_t Type, uint16_t Code, int32_t Value)
    {
        FEvents.push_back({Type, Code, Value});
        return *this;
    }
    // A single touch through Samples, one frame each.
    TEvents& SingleTouch(const std::vector<TEckenrichterPoint>& Samples)
    {
        Touch(1);
        for (const TEckenrichterPoint Sample : Samples)
            Abs(AbsX, Sample.X).Abs(AbsY, Sample.Y).Frame();
        return Touch(0).Frame();
    }
    // Protocol B's finger in Slot with Id through Samples, one frame each.
    TEvents& Finger(int32_t Slot, int32_t Id, const std::vector<TEckenrichterPoint>& Samples)
    {
        Abs(AbsMtSlot, Slot).Abs(AbsMtTrackingId, Id);
        for (const TEckenrichterPoint Sample : Samples)
            Abs(AbsMtPositionX, Sample.X).Abs(AbsMtPositionY, Sample.Y).Frame();
        return *this;
    }
    TEvents& Lift(int32_t Slot) { return Abs(AbsMtSlot, Slot).Abs(AbsMtTrackingId, -1).Frame(); }

    std::vector<TTouch> Touches(TTouchProtocol Protocol) const
    {
        TTapReader Reader(Axes, Protocol);
        std::vector<TTouch> Result;
        for (const TInputEvent& Event : FEvents)
            if (const std::optional<TTouch> Touch = Reader.Take(Event))
                Result.push_back(*Touch);
        return Result;
    }

private:
    std::vector<TInputEvent> FEvents;
};

void ExpectTap(const TTouch& Touch, TEckenrichterPoint Tap, size_t Samples)
{
    EXPECT_EQ(Touch.FFault, TTouchFault::None);
    EXPECT_EQ(Touch.FTap.X, Tap.X);
    EXPECT_EQ(Touch.FTap.Y, Tap.Y);
    EXPECT_EQ(Touch.FSamples, Samples);
}

TEST(TapReader, MedianPerAxisTakesTheLowerMiddleOfAnEvenCount)
{
    // x sorted 2000 2003 2010 2050, y sorted 700 705 706 730: lower middles
    // 2003 and 705, not the means of the middle pair.
    const auto Touches = TEvents().SingleTouch({{2050, 705}, {2000, 730}, {2010, 700}, {2003, 706}})
                             .Touches(TTouchProtocol::SingleTouch);
    ASSERT_EQ(Touches.size(), 1u);
    ExpectTap(Touches[0], {2003, 705}, 4);
    EXPECT_EQ(Touches[0].FLow.X, 2000);
    EXPECT_EQ(Touches[0].FHigh.Y, 730);
}

TEST(TapReader, MedianOfAnOddCountIgnoresBounceSamples)
{
    const auto Touches = TEvents().SingleTouch({{2090, 665}, {2000, 700}, {2001, 701}, {2002, 699}, {1999, 700}})
                             .Touches(TTouchProtocol::SingleTouch);
    ASSERT_EQ(Touches.size(), 1u);
    ExpectTap(Touches[0], {2001, 700}, 5);
}

TEST(TapReader, SingleTouchKeepsAPositionTheKernelDoesNotRepeat)
{
    // The second touch sends no ABS_X: the device still reads 3000 there.
    TEvents Events;
    Events.SingleTouch({{3000, 800}});
    Events.Touch(1).Abs(AbsY, 900).Frame().Touch(0).Frame();
    const auto Touches = Events.Touches(TTouchProtocol::SingleTouch);
    ASSERT_EQ(Touches.size(), 2u);
    ExpectTap(Touches[1], {3000, 900}, 1);
}

TEST(TapReader, DragLimitIsTwoPercentOfEachAxisOwnRange)
{
    struct TCase {
        const char* Name;
        std::vector<TEckenrichterPoint> Samples;
        TTouchFault Fault;
    };
    const TCase Cases[] = {
        {"x spread 100 of 5000", {{1000, 0}, {1100, 0}}, TTouchFault::None},
        {"x spread 101 of 5000", {{1000, 0}, {1101, 0}}, TTouchFault::Drag},
        {"y spread 40 of 2000", {{1000, 0}, {1000, 40}}, TTouchFault::None},
        {"y spread 41 of 2000", {{1000, 0}, {1000, 41}}, TTouchFault::Drag},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Touches = TEvents().SingleTouch(Case.Samples).Touches(TTouchProtocol::SingleTouch);
        ASSERT_EQ(Touches.size(), 1u);
        EXPECT_EQ(Touches[0].FFault, Case.Fault);
    }
}

TEST(TapReader, TouchesWithoutATapAreRefusedOrIgnored)
{
    // A release with no touch is nothing; a touch with no position on one
    // axis gives none; a touch during which events were lost is refused.
    TEvents Events;
    Events.Touch(0).Frame();
    Events.Touch(1).Abs(AbsX, 10).Frame().Touch(0).Frame();
    Events.Touch(1).Abs(AbsY, 10).Frame().Add(EvSyn, SynDropped, 0).Frame().Touch(0).Frame();
    const auto Touches = Events.Touches(TTouchProtocol::SingleTouch);
    ASSERT_EQ(Touches.size(), 2u);
    EXPECT_EQ(Touches[0].FFault, TTouchFault::NoPosition);
    EXPECT_EQ(Touches[1].FFault, TTouchFault::EventsLost);
}

TEST(TapReader, MultiTouchTakesTheFirstFingerAndNotTheEmulatedAxes)
{
    TEvents Events;
    Events.Finger(0, 7, {{2500, 100}, {2502, 101}, {2501, 99}});
    // ABS_X and BTN_TOUCH, which protocol B devices also send, do not count.
    Events.Abs(AbsX, 4000).Touch(1).Frame();
    Events.Lift(0);
    const auto Touches = Events.Touches(TTouchProtocol::MultiTouch);
    ASSERT_EQ(Touches.size(), 1u);
    // y 100, 101, 99 and 99 again in the emulated frame: lower middle 99.
    ExpectTap(Touches[0], {2501, 99}, 4);
}

TEST(TapReader, SecondFingerRefusesTheTouchUntilEveryFingerIsUp)
{
    struct TCase {
        const char* Name;
        TEvents Events;
    };
    TCase Cases[] = {{"another slot", {}}, {"a new finger in the first one's slot", {}}, {"a slot out of range", {}},
                     {"two fingers in the first frame", {}}};
    Cases[0].Events.Finger(0, 1, {{1000, 100}}).Finger(1, 2, {{3000, 900}}).Lift(0).Lift(1);
    Cases[1].Events.Finger(0, 1, {{1000, 100}}).Abs(AbsMtTrackingId, 2).Frame().Lift(0);
    Cases[2].Events.Finger(0, 1, {{1000, 100}}).Finger(9999, 2, {{1000, 100}}).Lift(9999).Lift(0);
    Cases[3].Events.Abs(AbsMtSlot, 0).Abs(AbsMtTrackingId, 1).Abs(AbsMtSlot, 1).Abs(AbsMtTrackingId, 2)
        .Abs(AbsMtPositionX, 10).Abs(AbsMtPositionY, 10).Frame().Lift(0).Lift(1);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Touches = Case.Events.Touches(TTouchProtocol::MultiTouch);
        ASSERT_EQ(Touches.size(), 1u);
        EXPECT_EQ(Touches[0].FFault, TTouchFault::SecondFinger);
    }
}

TEST(TapReader, MultiTouchSlotKeepsItsPositionForTheNextFinger)
{
    TEvents Events;
    Events.Finger(0, 1, {{1500, 300}}).Lift(0);
    Events.Abs(AbsMtTrackingId, 2).Frame().Lift(0);
    const auto Touches = Events.Touches(TTouchProtocol::MultiTouch);
    ASSERT_EQ(Touches.size(), 2u);
    ExpectTap(Touches[1], {1500, 300}, 1);
}

}  // namespace
