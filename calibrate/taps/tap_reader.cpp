/*
 * Turns a stream of input events into finished touches. Position, button and slot events only
 * update state; a report event closes the frame, and EndFrame then starts the touch, adds a sample
 * or finishes it. The first fault met during a touch is kept, while drag and missing position are
 * judged at the end and only where no other fault stands. Finish clears what belongs to the touch.
 */
#include "calibrate/taps/tap_reader.h"

#include <algorithm>

namespace {

// The lower middle sample of an even count: a reading the panel gave, never
// a mean of two.
int32_t Median(std::vector<int32_t> Samples)
{
    // Four samples give index 1, five give index 2. Samples must not be empty, or the subtraction
    // would wrap around; Finish sees to that.
    const auto Middle = Samples.begin() + static_cast<std::ptrdiff_t>((Samples.size() - 1) / 2);
    std::nth_element(Samples.begin(), Middle, Samples.end());
    return *Middle;
}

// More than 2 % of the axis's range, maximum - minimum + 1.
bool Spreads(int32_t Low, int32_t High, const TDeviceAxis& Axis)
{
    // Subtracted as double, since the difference of two int32_t values can overflow.
    const double Spread = static_cast<double>(High) - Low;
    return Spread * 50 > Axis.Range();
}

}  // namespace

TTapReader::TTapReader(const TDeviceAxes& Axes, TTouchProtocol Protocol) : FAxes(Axes), FProtocol(Protocol) {}

std::optional<TTouch> TTapReader::Take(const TInputEvent& Event)
{
    switch (Event.FType) {
    case InputCodes::EvSyn:
        if (Event.FCode == InputCodes::SynReport)
            return EndFrame();
        if (Event.FCode == InputCodes::SynDropped && FTouching && FFault == TTouchFault::None)
            FFault = TTouchFault::EventsLost;
        break;
    case InputCodes::EvKey:
        // With multi-touch the button is ignored, because the slots' tracking ids tell when
        // fingers are down.
        if (FProtocol == TTouchProtocol::SingleTouch && Event.FCode == InputCodes::BtnTouch)
            FButtonDown = Event.FValue != 0;
        break;
    case InputCodes::EvAbs:
        TakeAbsolute(Event.FCode, Event.FValue);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void TTapReader::TakeAbsolute(uint16_t Code, int32_t Value)
{
    if (FProtocol == TTouchProtocol::SingleTouch) {
        if (Code == InputCodes::AbsX)
            FPosition.FX = Value;
        else if (Code == InputCodes::AbsY)
            FPosition.FY = Value;
        return;
    }
    switch (Code) {
    case InputCodes::AbsMtSlot:
        // Stays in force for the events that follow, across frames too, until another slot is
        // named.
        FSlot = Value;
        break;
    case InputCodes::AbsMtTrackingId:
        // A negative id means the finger was lifted. The slot keeps its position, since evdev
        // sends only values that changed and the next finger may share a coordinate.
        if (Value < 0)
            FSlots[FSlot].FTrackingId.reset();
        else
            FSlots[FSlot].FTrackingId = Value;
        break;
    case InputCodes::AbsMtPositionX:
        FSlots[FSlot].FPosition.FX = Value;
        break;
    case InputCodes::AbsMtPositionY:
        FSlots[FSlot].FPosition.FY = Value;
        break;
    default:
        break;
    }
}

std::optional<TTouch> TTapReader::EndFrame()
{
    if (FProtocol == TTouchProtocol::SingleTouch) {
        if (FButtonDown && !FTouching) {
            FTouching = true;
            FFault = TTouchFault::None;
        }
        // The frame that brings the button down already gives a sample; the one that releases it
        // gives none.
        if (FButtonDown)
            AddSample(FPosition);
        if (!FButtonDown && FTouching)
            return Finish();
        return std::nullopt;
    }
    bool AnyFinger = false;
    for (auto& [Number, Slot] : FSlots) {
        if (!Slot.FTrackingId)
            continue;
        if (!FTouching) {
            // The lowest slot down in the first frame is the first finger;
            // another in the same frame is a second one.
            FTouching = true;
            FFault = TTouchFault::None;
            FFirstSlot = Number;
            FFirstTrackingId = Slot.FTrackingId;
        } else if (Number != FFirstSlot || Slot.FTrackingId != FFirstTrackingId) {
            // A finger in another slot, or a new finger in the first one's.
            if (FFault == TTouchFault::None)
                FFault = TTouchFault::SecondFinger;
        }
        AnyFinger = true;
    }
    if (!FTouching)
        return std::nullopt;
    // FFirstSlot is set whenever a multi-touch touch is under way. Once the first finger is lifted
    // or replaced its id no longer matches, so sampling stops while the touch lasts until all
    // fingers are up.
    const auto First = FSlots.find(*FFirstSlot);
    if (First != FSlots.end() && First->second.FTrackingId == FFirstTrackingId)
        AddSample(First->second.FPosition);
    if (!AnyFinger)
        return Finish();
    return std::nullopt;
}

void TTapReader::AddSample(const TPosition& Position)
{
    // Both axes or neither, which keeps the two sample lists equally long.
    if (Position.FX && Position.FY) {
        FSamplesX.push_back(*Position.FX);
        FSamplesY.push_back(*Position.FY);
    }
}

TTouch TTapReader::Finish()
{
    TTouch Touch{FFault, {0, 0}, {0, 0}, {0, 0}, FSamplesX.size()};
    if (!FSamplesX.empty()) {
        const auto [LowX, HighX] = std::minmax_element(FSamplesX.begin(), FSamplesX.end());
        const auto [LowY, HighY] = std::minmax_element(FSamplesY.begin(), FSamplesY.end());
        Touch.FLow = {*LowX, *LowY};
        Touch.FHigh = {*HighX, *HighY};
        Touch.FTap = {Median(FSamplesX), Median(FSamplesY)};
        if (Touch.FFault == TTouchFault::None &&
            (Spreads(*LowX, *HighX, FAxes.FX) || Spreads(*LowY, *HighY, FAxes.FY)))
            Touch.FFault = TTouchFault::Drag;
    } else if (Touch.FFault == TTouchFault::None) {
        Touch.FFault = TTouchFault::NoPosition;
    }
    // Slots, positions and the button state stay, as they describe the device and not this touch.
    FTouching = false;
    FFirstSlot.reset();
    FFirstTrackingId.reset();
    FFault = TTouchFault::None;
    FSamplesX.clear();
    FSamplesY.clear();
    return Touch;
}
