// Touches in pixels as the events of a device whose axes are the screen's:
// the tap reader takes a click, a finger's median and its drag limit, and
// refuses a second finger, as it does a device's.
#include <gtest/gtest.h>

#include <vector>

#include "calibrate/taps/pixel_touches.h"
#include "calibrate/taps/tap_reader.h"

namespace {

const TScreenSize Screen{1024, 768};

struct TPlay {
    TPixelTouches FTouches;
    TTapReader FReader{PixelAxes(Screen), TTouchProtocol::MultiTouch};
    std::vector<TTouch> FTaken;

    // Each event a frame of its own, as the window's are.
    TPlay& operator()(TPointerAction Action, int64_t Pointer, int32_t X, int32_t Y)
    {
        FTouches.Take({Action, Pointer, {X, Y}});
        FTouches.EndFrame();
        while (const std::optional<TInputEvent> Event = FTouches.Next())
            if (const std::optional<TTouch> Touch = FReader.Take(*Event))
                FTaken.push_back(*Touch);
        return *this;
    }
};

constexpr TPointerAction Down = TPointerAction::Down, Move = TPointerAction::Move, Up = TPointerAction::Up;

TEST(PixelTouches, AClickAndAFingersMoveWithinTheDragLimitAreTaps)
{
    TPlay Play;
    Play(Down, -1, 131, 98)(Up, -1, 131, 98);
    Play(Down, 7, 500, 380)(Move, 7, 504, 383)(Move, 7, 502, 386)(Move, 7, 520, 381)(Up, 7, 520, 381);
    ASSERT_EQ(Play.FTaken.size(), 2u);
    EXPECT_EQ(Play.FTaken[0].FFault, TTouchFault::None);
    EXPECT_EQ(Play.FTaken[0].FTap.X, 131);
    EXPECT_EQ(Play.FTaken[0].FTap.Y, 98);
    EXPECT_EQ(Play.FTaken[1].FFault, TTouchFault::None);
    EXPECT_EQ(Play.FTaken[1].FTap.X, 502);
    EXPECT_EQ(Play.FTaken[1].FTap.Y, 381);
    EXPECT_EQ(Play.FTaken[1].FSamples, 4u);
}

TEST(PixelTouches, TheDragLimitIsTwoPercentOfTheScreen)
{
    TPlay Play;
    Play(Down, 1, 100, 100)(Move, 1, 120, 115)(Up, 1, 120, 115);
    Play(Down, 1, 100, 100)(Move, 1, 121, 100)(Up, 1, 121, 100);
    Play(Down, 1, 100, 100)(Move, 1, 100, 116)(Up, 1, 100, 116);
    ASSERT_EQ(Play.FTaken.size(), 3u);
    EXPECT_EQ(Play.FTaken[0].FFault, TTouchFault::None);
    EXPECT_EQ(Play.FTaken[1].FFault, TTouchFault::Drag);
    EXPECT_EQ(Play.FTaken[2].FFault, TTouchFault::Drag);
}

TEST(PixelTouches, ASecondFingerOrTheMouseBesideAFingerRefusesTheTouch)
{
    TPlay Play;
    Play(Down, 4, 100, 100)(Down, 9, 600, 300)(Up, 4, 100, 100)(Up, 9, 600, 300);
    Play(Down, 4, 100, 100)(Down, INT64_MIN, 300, 300)(Up, INT64_MIN, 300, 300)(Up, 4, 100, 100);
    // The slots are free again: a finger alone is a tap.
    Play(Down, 9, 200, 200)(Up, 9, 200, 200);
    ASSERT_EQ(Play.FTaken.size(), 3u);
    EXPECT_EQ(Play.FTaken[0].FFault, TTouchFault::SecondFinger);
    EXPECT_EQ(Play.FTaken[1].FFault, TTouchFault::SecondFinger);
    EXPECT_EQ(Play.FTaken[2].FFault, TTouchFault::None);
}

std::vector<TInputEvent> Waiting(TPixelTouches& Touches)
{
    std::vector<TInputEvent> Events;
    while (const std::optional<TInputEvent> Event = Touches.Next())
        Events.push_back(*Event);
    return Events;
}

TEST(PixelTouches, AFingerThatLiftsUnseenSendsNothingAndOneDownAgainMoves)
{
    TPixelTouches Touches;
    Touches.Take({Up, 3, {1, 1}});
    Touches.Take({Move, 3, {1, 1}});
    EXPECT_FALSE(Touches.Waiting());
    Touches.Take({Down, 3, {10, 20}});
    const std::vector<TInputEvent> First = Waiting(Touches);
    Touches.Take({Down, 3, {11, 21}});
    const std::vector<TInputEvent> Again = Waiting(Touches);
    ASSERT_EQ(First.size(), 4u);
    EXPECT_EQ(First[1].FCode, InputCodes::AbsMtTrackingId);
    ASSERT_EQ(Again.size(), 3u);
    EXPECT_EQ(Again[0].FCode, InputCodes::AbsMtSlot);
    EXPECT_EQ(Again[1].FValue, 11);
    EXPECT_EQ(Again[2].FValue, 21);
}

// Lost events refuse the touch under way, as the kernel's SYN_DROPPED does.
TEST(PixelTouches, LostEventsRefuseTheTouch)
{
    TPlay Play;
    Play(Down, 1, 100, 100);
    Play.FTouches.LoseEvents();
    Play(Up, 1, 100, 100);
    ASSERT_EQ(Play.FTaken.size(), 1u);
    EXPECT_EQ(Play.FTaken[0].FFault, TTouchFault::EventsLost);
}

}  // namespace
