// The filter's core on small event sequences: frames written whole at
// their SYN_REPORT, every event but the positions unchanged and in its
// place, both corrected axes of every touch a frame moves, positions held
// where a reading may be stale; and the byte loop around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/event_pipe.h"
#include "filter/touch_filter.h"

namespace {

struct TEvent {
    uint16_t FType;
    uint16_t FCode;
    int32_t FValue;
    bool operator==(const TEvent&) const = default;
};

std::ostream& operator<<(std::ostream& Stream, const TEvent& Event)
{
    return Stream << '{' << Event.FType << ", " << Event.FCode << ", " << Event.FValue << '}';
}

const TEvent Report{EV_SYN, SYN_REPORT, 0};
const TEvent Dropped{EV_SYN, SYN_DROPPED, 0};

// A 12-bit panel on an 800 x 480 screen, perspective, its multi-touch axes
// from 100 and of another range than ABS_X's.
TFilterSetup PanelSetup()
{
    const TEckenrichterSetup Correction{ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_NEAREST, 4096,
                                        {{371, 290}, {3712, 341}, {3779, 3811}, {305, 3731}},
                                        {{40, 24}, {759, 24}, {759, 455}, {40, 455}}};
    TFilterSetup Filter{};
    EXPECT_EQ(EckenrichterPrepare(&Correction, &Filter.FCorrection).Fault, ECKENRICHTER_USABLE);
    Filter.FScreen = {800, 480};
    Filter.FPointer = RawReadingsOf({{0, 4095}, {0, 4095}});
    Filter.FMultiTouch = RawReadingsOf({{100, 8291}, {100, 8291}});
    Filter.FMultiTouch.FShift = 1;
    return Filter;
}

class TouchFilter : public testing::Test {
protected:
    // The events written while taking Events.
    std::vector<TEvent> Take(const std::vector<TEvent>& Events)
    {
        std::vector<TEvent> Written;
        for (const TEvent& Event : Events) {
            input_event Input{{Time, 0}, Event.FType, Event.FCode, Event.FValue};
            ++Time;
            for (const input_event& Output : FFilter.Take(Input))
                Written.push_back({Output.type, Output.code, Output.value});
        }
        return Written;
    }

    TEvent Pointer(uint16_t Code, int32_t X, int32_t Y) const
    {
        const TEckenrichterPoint Corrected = CorrectedReading(FSetup, FSetup.FPointer, {X, Y});
        return {EV_ABS, Code, Code == ABS_X ? Corrected.X : Corrected.Y};
    }

    TEvent Slot(uint16_t Code, int32_t X, int32_t Y) const
    {
        const TEckenrichterPoint Corrected = CorrectedReading(FSetup, FSetup.FMultiTouch, {X, Y});
        return {EV_ABS, Code, Code == ABS_MT_POSITION_X ? Corrected.X : Corrected.Y};
    }

    const TFilterSetup FSetup = PanelSetup();
    TTouchFilter FFilter{FSetup};
    time_t Time = 1;
};

TEST_F(TouchFilter, AFrameIsWrittenWholeAtItsReportWithEveryOtherEventInItsPlace)
{
    EXPECT_EQ(Take({{EV_KEY, BTN_TOUCH, 1}, {EV_ABS, ABS_X, 2048}, {EV_ABS, ABS_PRESSURE, 30}, {EV_ABS, ABS_Y, 1000},
                    {EV_MSC, MSC_TIMESTAMP, 77}}),
              std::vector<TEvent>{});
    EXPECT_EQ(Take({Report}), (std::vector<TEvent>{{EV_KEY, BTN_TOUCH, 1}, Pointer(ABS_X, 2048, 1000),
                                                   Pointer(ABS_Y, 2048, 1000), {EV_ABS, ABS_PRESSURE, 30},
                                                   {EV_MSC, MSC_TIMESTAMP, 77}, Report}));
    // Codes of other types that share the position codes' numbers pass as
    // they are: REL_X is 0 as ABS_X is.
    EXPECT_EQ(Take({{EV_REL, REL_X, 5}, {EV_REL, REL_Y, -5}, {EV_KEY, ABS_MT_POSITION_X, 1}, Report}),
              (std::vector<TEvent>{{EV_REL, REL_X, 5}, {EV_REL, REL_Y, -5}, {EV_KEY, ABS_MT_POSITION_X, 1}, Report}));
}

TEST_F(TouchFilter, AFrameThatMovesOneAxisGetsBothCorrectedAxes)
{
    Take({{EV_ABS, ABS_X, 2048}, {EV_ABS, ABS_Y, 1000}, Report});
    EXPECT_EQ(Take({{EV_ABS, ABS_Y, 3000}, Report}),
              (std::vector<TEvent>{Pointer(ABS_X, 2048, 3000), Pointer(ABS_Y, 2048, 3000), Report}));
    EXPECT_EQ(Take({{EV_ABS, ABS_X, 10}, Report}),
              (std::vector<TEvent>{Pointer(ABS_X, 10, 3000), Pointer(ABS_Y, 10, 3000), Report}));
    // The correction's y depends on x here: that is why y is written again.
    EXPECT_NE(Pointer(ABS_Y, 2048, 3000), Pointer(ABS_Y, 10, 3000));
}

TEST_F(TouchFilter, EachSlotIsCorrectedInItsOwnAxesAtItsFirstPositionInTheFrame)
{
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_SLOT, 0}, {EV_ABS, ABS_MT_TRACKING_ID, 5}, {EV_ABS, ABS_MT_POSITION_X, 4000},
                    {EV_ABS, ABS_MT_POSITION_Y, 2000}, {EV_ABS, ABS_MT_SLOT, 1}, {EV_ABS, ABS_MT_TRACKING_ID, 6},
                    {EV_ABS, ABS_MT_POSITION_Y, 7000}, {EV_ABS, ABS_MT_POSITION_X, 300}, {EV_ABS, ABS_X, 4000},
                    {EV_ABS, ABS_Y, 2000}, {EV_KEY, BTN_TOUCH, 1}, Report}),
              (std::vector<TEvent>{{EV_ABS, ABS_MT_SLOT, 0}, {EV_ABS, ABS_MT_TRACKING_ID, 5},
                                   Slot(ABS_MT_POSITION_X, 4000, 2000), Slot(ABS_MT_POSITION_Y, 4000, 2000),
                                   {EV_ABS, ABS_MT_SLOT, 1}, {EV_ABS, ABS_MT_TRACKING_ID, 6},
                                   Slot(ABS_MT_POSITION_X, 300, 7000), Slot(ABS_MT_POSITION_Y, 300, 7000),
                                   Pointer(ABS_X, 4000, 2000), Pointer(ABS_Y, 4000, 2000), {EV_KEY, BTN_TOUCH, 1},
                                   Report}));
    // The current slot carries over into the next frame, as the kernel
    // sends no ABS_MT_SLOT where it did not change; a slot seen twice in a
    // frame is written once, at its first position, with its last readings.
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_POSITION_X, 310}, {EV_ABS, ABS_MT_SLOT, 0}, {EV_ABS, ABS_MT_POSITION_Y, 2100},
                    {EV_ABS, ABS_MT_SLOT, 1}, {EV_ABS, ABS_MT_POSITION_X, 320}, Report}),
              (std::vector<TEvent>{Slot(ABS_MT_POSITION_X, 320, 7000), Slot(ABS_MT_POSITION_Y, 320, 7000),
                                   {EV_ABS, ABS_MT_SLOT, 0}, Slot(ABS_MT_POSITION_X, 4000, 2100),
                                   Slot(ABS_MT_POSITION_Y, 4000, 2100), {EV_ABS, ABS_MT_SLOT, 1}, Report}));
    // The multi-touch axes differ from ABS_X's: the same reading lands
    // elsewhere.
    EXPECT_NE(Slot(ABS_MT_POSITION_X, 4000, 2000).FValue, Pointer(ABS_X, 4000, 2000).FValue);
}

TEST_F(TouchFilter, ATouchIsHeldUntilBothItsAxesHaveAReading)
{
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_SLOT, 2}, {EV_ABS, ABS_MT_POSITION_X, 500}, {EV_ABS, ABS_X, 500}, Report}),
              (std::vector<TEvent>{{EV_ABS, ABS_MT_SLOT, 2}, Report}));
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_POSITION_Y, 600}, Report}),
              (std::vector<TEvent>{Slot(ABS_MT_POSITION_X, 500, 600), Slot(ABS_MT_POSITION_Y, 500, 600), Report}));
}

TEST_F(TouchFilter, AfterDroppedEventsNoPositionIsWrittenUntilTheTouchsNextFrame)
{
    Take({{EV_ABS, ABS_MT_POSITION_X, 1000}, {EV_ABS, ABS_MT_POSITION_Y, 1000}, Report});
    // The frame cut short: its other events and SYN_DROPPED go out at once,
    // its position, whose y may have been lost, does not.
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_TRACKING_ID, 9}, {EV_ABS, ABS_MT_POSITION_X, 1500}, Dropped}),
              (std::vector<TEvent>{{EV_ABS, ABS_MT_TRACKING_ID, 9}, Dropped}));
    // libevdev's resynchronisation sends what changed, y here: the touch is
    // written from both readings as the cut frame and the sync leave them.
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_POSITION_Y, 1600}, Report}),
              (std::vector<TEvent>{Slot(ABS_MT_POSITION_X, 1500, 1600), Slot(ABS_MT_POSITION_Y, 1500, 1600), Report}));
    // A sync that moves another slot leaves this one where it was.
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_POSITION_X, 1700}, Dropped, {EV_ABS, ABS_MT_SLOT, 3}, Report}),
              (std::vector<TEvent>{Dropped, {EV_ABS, ABS_MT_SLOT, 3}, Report}));
}

TEST_F(TouchFilter, PositionsInSlotsBeyondTheTableAreHeldAndTheirSelectionPasses)
{
    for (const int32_t Slot : {-1, TTouchFilter::SlotCount, INT32_MAX}) {
        EXPECT_EQ(Take({{EV_ABS, ABS_MT_SLOT, Slot}, {EV_ABS, ABS_MT_POSITION_X, 1}, {EV_ABS, ABS_MT_POSITION_Y, 2},
                        Report}),
                  (std::vector<TEvent>{{EV_ABS, ABS_MT_SLOT, Slot}, Report}))
            << Slot;
    }
    EXPECT_EQ(Take({{EV_ABS, ABS_MT_SLOT, TTouchFilter::SlotCount - 1}, {EV_ABS, ABS_MT_POSITION_X, 1},
                    {EV_ABS, ABS_MT_POSITION_Y, 2}, Report})
                  .size(),
              4u);
}

TEST_F(TouchFilter, ReadingsFarOffThePanelLandOnTheAxesEnds)
{
    // The correction extrapolates beyond the screen; a reading there stays
    // within the axes that uinput -d copies.
    const std::vector<TEvent> Written =
        Take({{EV_ABS, ABS_X, INT32_MIN}, {EV_ABS, ABS_Y, INT32_MAX}, {EV_ABS, ABS_MT_POSITION_X, INT32_MAX},
              {EV_ABS, ABS_MT_POSITION_Y, INT32_MIN}, Report});
    EXPECT_EQ(Written, (std::vector<TEvent>{{EV_ABS, ABS_X, 0}, {EV_ABS, ABS_Y, 4095}, {EV_ABS, ABS_MT_POSITION_X, 8291},
                                            {EV_ABS, ABS_MT_POSITION_Y, 100}, Report}));
}

TEST_F(TouchFilter, AFrameBeyondTheLimitAndAnUnfinishedOneAreWrittenWithoutPositions)
{
    std::vector<TEvent> Long(TTouchFilter::FrameLimit - 2, {EV_MSC, MSC_SERIAL, 1});
    Long.insert(Long.begin(), {{EV_ABS, ABS_X, 5}, {EV_ABS, ABS_Y, 5}});
    const std::vector<TEvent> Written = Take(Long);
    EXPECT_EQ(Written, std::vector<TEvent>(TTouchFilter::FrameLimit - 2, {EV_MSC, MSC_SERIAL, 1}));
    EXPECT_EQ(Take({Report}), std::vector<TEvent>{Report});
    Take({{EV_KEY, BTN_TOUCH, 0}, {EV_ABS, ABS_X, 6}});
    std::vector<TEvent> Rest;
    for (const input_event& Event : FFilter.Finish())
        Rest.push_back({Event.type, Event.code, Event.value});
    EXPECT_EQ(Rest, (std::vector<TEvent>{{EV_KEY, BTN_TOUCH, 0}}));
}

TEST_F(TouchFilter, CorrectedPositionsKeepTheTimeOfTheTouchsFirstPosition)
{
    FFilter.Take({{7, 70}, EV_ABS, ABS_Y, 10});
    const input_event Last{{8, 80}, EV_ABS, ABS_X, 10};
    FFilter.Take(Last);
    const std::span<const input_event> Written = FFilter.Take({{9, 90}, EV_SYN, SYN_REPORT, 0});
    ASSERT_EQ(Written.size(), 3u);
    EXPECT_EQ(Written[0].time.tv_sec, 7);
    EXPECT_EQ(Written[1].time.tv_usec, 70);
    EXPECT_EQ(Written[2].time.tv_sec, 9);
}

// Bytes in pieces of a given size; writes recorded one by one.
class TPieces : public TByteInput {
public:
    TPieces(std::string Bytes, size_t Piece) : FBytes(std::move(Bytes)), FPiece(Piece) {}
    ptrdiff_t Read(std::span<char> Bytes) override
    {
        const size_t Count = std::min({FPiece, Bytes.size(), FBytes.size() - FAt});
        FBytes.copy(Bytes.data(), Count, FAt);
        FAt += Count;
        return static_cast<ptrdiff_t>(Count);
    }

private:
    std::string FBytes;
    size_t FPiece;
    size_t FAt = 0;
};

class TWrites : public TByteOutput {
public:
    bool Write(std::span<const char> Bytes) override
    {
        FWrites.emplace_back(Bytes.data(), Bytes.size());
        return FWrites.size() < FFailAt;
    }
    std::vector<std::string> FWrites;
    size_t FFailAt = SIZE_MAX;
};

std::string BytesOf(const std::vector<input_event>& Events)
{
    return {reinterpret_cast<const char*>(Events.data()), Events.size() * sizeof(input_event)};
}

TEST(EventPipe, BytesInAnyPiecesGiveOneWriteOfWholeEventsPerFrame)
{
    const std::vector<input_event> Events = {
        {{1, 0}, EV_KEY, BTN_TOUCH, 1}, {{1, 0}, EV_ABS, ABS_X, 100}, {{1, 0}, EV_ABS, ABS_Y, 200},
        {{1, 0}, EV_SYN, SYN_REPORT, 0}, {{2, 0}, EV_ABS, ABS_Y, 300},  {{2, 0}, EV_SYN, SYN_REPORT, 0}};
    const TFilterSetup Filter = PanelSetup();
    std::vector<std::string> Whole;
    for (const size_t Piece : {size_t{1}, size_t{5}, sizeof(input_event), size_t{100}, size_t{4096}}) {
        TTouchFilter Core(Filter);
        TPieces Input(BytesOf(Events), Piece);
        TWrites Output;
        EXPECT_EQ(PipeEvents(Core, Input, Output), TPipeEnd::EndOfInput) << Piece;
        ASSERT_EQ(Output.FWrites.size(), 2u) << Piece;
        EXPECT_EQ(Output.FWrites[0].size(), 4 * sizeof(input_event)) << Piece;
        EXPECT_EQ(Output.FWrites[1].size(), 3 * sizeof(input_event)) << Piece;
        if (Whole.empty())
            Whole = Output.FWrites;
        EXPECT_EQ(Output.FWrites, Whole) << Piece;
    }
}

TEST(EventPipe, APartialEventAtTheEndIsNeverWrittenAndTheFramesBeforeItAre)
{
    const std::vector<input_event> Events = {{{1, 0}, EV_KEY, BTN_TOUCH, 1}, {{1, 0}, EV_SYN, SYN_REPORT, 0},
                                             {{1, 0}, EV_KEY, BTN_TOUCH, 0}};
    std::string Bytes = BytesOf(Events);
    Bytes += std::string(sizeof(input_event) - 1, '\x7f');
    TTouchFilter Core(PanelSetup());
    TPieces Input(Bytes, 7);
    TWrites Output;
    EXPECT_EQ(PipeEvents(Core, Input, Output), TPipeEnd::InsideEvent);
    ASSERT_EQ(Output.FWrites.size(), 2u);
    EXPECT_EQ(Output.FWrites[0], BytesOf({Events[0], Events[1]}));
    EXPECT_EQ(Output.FWrites[1], BytesOf({Events[2]}));
}

TEST(EventPipe, AFailedWriteEndsThePipe)
{
    std::vector<input_event> Events(10, {{1, 0}, EV_SYN, SYN_REPORT, 0});
    TTouchFilter Core(PanelSetup());
    TPieces Input(BytesOf(Events), 4096);
    TWrites Output;
    Output.FFailAt = 3;
    EXPECT_EQ(PipeEvents(Core, Input, Output), TPipeEnd::WriteFailed);
    EXPECT_EQ(Output.FWrites.size(), 3u);
}

}  // namespace
