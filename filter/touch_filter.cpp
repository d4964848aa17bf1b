/*
 * Collects events into a frame and gives them back when the frame ends, with touch positions
 * replaced by corrected ones. Take has Position note each reading as it arrives, while WriteFrame
 * runs only at the frame's end, so WriteTouch sees the frame's last reading of both axes. Readings
 * and the current slot outlast the frame, since a device sends only what changed.
 */
#include "filter/touch_filter.h"

TEckenrichterPoint ReadingAtPixel(const TFilterSetup& Setup, const TRawReadings& Family, TEckenrichterPoint Pixel)
{
    return {Family.FAxes.FX.ReadingAtPixel(Pixel.X, Setup.FScreen.FWidth),
            Family.FAxes.FY.ReadingAtPixel(Pixel.Y, Setup.FScreen.FHeight)};
}

TEckenrichterPoint CorrectedReading(const TFilterSetup& Setup, const TRawReadings& Family, TEckenrichterPoint Reading)
{
    const TEckenrichterPoint Raw = Family.RawReading(Reading);
    return ReadingAtPixel(Setup, Family, EckenrichterCorrect(&Setup.FCorrection, Raw.X, Raw.Y));
}

TTouchFilter::TTouchFilter(const TFilterSetup& Setup) : FSetup(Setup)
{
    FFrame.reserve(FrameLimit);
    FFrameTouches.reserve(FrameLimit);
    // A written touch puts out two events for at least one taken in, so a frame grows by at most
    // one for each of the 1 + 64 touches: 4096 + 65.
    FOutput.reserve(FrameLimit + 1 + SlotCount);
}

uint8_t TTouchFilter::Position(const input_event& Event)
{
    if (Event.type != EV_ABS)
        return NoTouch;
    uint8_t Index;
    bool IsX;
    switch (Event.code) {
    case ABS_MT_SLOT:
        // Any value, as the device selects it; one beyond SlotCount or below
        // 0 holds its positions.
        FSlot = Event.value;
        return NoTouch;
    case ABS_X:
    case ABS_Y:
        Index = PointerTouch;
        IsX = Event.code == ABS_X;
        break;
    case ABS_MT_POSITION_X:
    case ABS_MT_POSITION_Y:
        if (FSlot < 0 || FSlot >= SlotCount)
            return UntrackedSlot;
        // Slot 0 has index 1, as index 0 is the pointer's.
        Index = static_cast<uint8_t>(1 + FSlot);
        IsX = Event.code == ABS_MT_POSITION_X;
        break;
    default:
        return NoTouch;
    }
    TTouch& Touch = FTouches[Index];
    (IsX ? Touch.FReading.X : Touch.FReading.Y) = Event.value;
    (IsX ? Touch.FHasX : Touch.FHasY) = true;
    return Index;
}

void TTouchFilter::WriteTouch(uint8_t Index, const timeval& Time)
{
    TTouch& Touch = FTouches[Index];
    if (Touch.FWritten || !Touch.FHasX || !Touch.FHasY)
        return;
    Touch.FWritten = true;
    const bool Pointer = Index == PointerTouch;
    const TRawReadings& Family = Pointer ? FSetup.FPointer : FSetup.FMultiTouch;
    const TEckenrichterPoint Raw = Family.RawReading(Touch.FReading);
    // The pixel is kept, not the corrected reading, because the pointer and the slots may have
    // different axes for the same pixel.
    if (!FHasLast || Raw.X != FLastRaw.X || Raw.Y != FLastRaw.Y) {
        FHasLast = true;
        FLastRaw = Raw;
        FLastPixel = EckenrichterCorrect(&FSetup.FCorrection, Raw.X, Raw.Y);
    }
    const TEckenrichterPoint Corrected = ReadingAtPixel(FSetup, Family, FLastPixel);
    FOutput.push_back({Time, EV_ABS, static_cast<uint16_t>(Pointer ? ABS_X : ABS_MT_POSITION_X), Corrected.X});
    FOutput.push_back({Time, EV_ABS, static_cast<uint16_t>(Pointer ? ABS_Y : ABS_MT_POSITION_Y), Corrected.Y});
}

void TTouchFilter::WriteFrame(bool Complete)
{
    FOutput.clear();
    for (size_t Index = 0; Index < FFrame.size(); ++Index) {
        const uint8_t Touch = FFrameTouches[Index];
        if (Touch == NoTouch)
            FOutput.push_back(FFrame[Index]);
        else if (Complete && Touch != UntrackedSlot)
            WriteTouch(Touch, FFrame[Index].time);
    }
    // UntrackedSlot and NoTouch lie beyond the array's 65 entries, so the size test skips both.
    for (const uint8_t Touch : FFrameTouches)
        if (Touch < FTouches.size())
            FTouches[Touch].FWritten = false;
    FFrame.clear();
    FFrameTouches.clear();
}

std::span<const input_event> TTouchFilter::Take(const input_event& Event)
{
    // Both vectors grow together, as WriteFrame pairs them by index.
    FFrameTouches.push_back(Position(Event));
    FFrame.push_back(Event);
    // Tested before the limit, so a SYN_REPORT that is the 4096th event still ends a complete
    // frame.
    if (Event.type == EV_SYN && Event.code == SYN_REPORT)
        WriteFrame(true);
    else if ((Event.type == EV_SYN && Event.code == SYN_DROPPED) || FFrame.size() == FrameLimit)
        WriteFrame(false);
    else
        return {};
    return FOutput;
}

std::span<const input_event> TTouchFilter::Finish()
{
    WriteFrame(false);
    return FOutput;
}
