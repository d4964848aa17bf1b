#include "tests/testbed/frame_script.h"

#include <map>
#include <utility>

namespace {

using TFrame = std::vector<input_event>;

// What the kernel holds of the device: each axis's value (a multi-touch
// axis's per slot) and each key's, which it sends only where they change.
class TKernelState {
public:
    explicit TKernelState(const TRecordedDevice& Device) : FDevice(Device) {}

    // Takes in an event the device sent; counts the contact it starts.
    void Take(const input_event& Event, TTouchCount& Touches);
    // Sends an event into Frame, and takes it in, unless the device lacks it
    // or holds the value already; a SYN always.
    void Send(TFrame& Frame, uint16_t Type, uint16_t Code, int32_t Value, TTouchCount& Touches);

private:
    bool IsMultiTouch() const { return FDevice.FAxes.count(ABS_MT_SLOT) != 0; }
    int32_t& Held(uint16_t Type, uint16_t Code);

    const TRecordedDevice& FDevice;
    int32_t FSlot = 0;
    // By slot (-1 for the values of the device as a whole), type and code.
    std::map<std::pair<int32_t, uint32_t>, int32_t> FValues;
};

int32_t& TKernelState::Held(uint16_t Type, uint16_t Code)
{
    const bool Slotted = Type == EV_ABS && IsMultiTouch() && IsSlotValue(Code);
    const auto Key = std::make_pair(Slotted ? FSlot : -1, static_cast<uint32_t>(Type) << 16 | Code);
    // A slot starts without a contact.
    return FValues.try_emplace(Key, Slotted && Code == ABS_MT_TRACKING_ID ? -1 : 0).first->second;
}

void TKernelState::Take(const input_event& Event, TTouchCount& Touches)
{
    if (Event.type == EV_ABS && Event.code == ABS_MT_SLOT) {
        FSlot = Event.value;
        return;
    }
    if (Event.type != EV_ABS && Event.type != EV_KEY)
        return;
    int32_t& Value = Held(Event.type, Event.code);
    const bool Starts = IsMultiTouch() ? Event.type == EV_ABS && Event.code == ABS_MT_TRACKING_ID &&
                                             Event.value != -1 && Event.value != Value
                                       : Event.type == EV_KEY && Event.code == BTN_TOUCH && Event.value != 0 &&
                                             Value == 0;
    if (Starts) {
        ++Touches.FAll;
        if (FSlot == 0)
            ++Touches.FFirstSlot;
    }
    Value = Event.value;
}

void TKernelState::Send(TFrame& Frame, uint16_t Type, uint16_t Code, int32_t Value, TTouchCount& Touches)
{
    if (Type != EV_SYN) {
        if (!HasBit(FDevice.FCodes[Type], Code))
            return;
        if (Type == EV_ABS && Code == ABS_MT_SLOT ? FSlot == Value : Held(Type, Code) == Value)
            return;
    }
    Frame.push_back({{}, Type, Code, Value});
    Take(Frame.back(), Touches);
}

// The two frames of a single-sample touch at Reading in the first slot:
// down there, and up.
std::vector<TFrame> TapFrames(TKernelState& State, bool MultiTouch, TReading Reading, int32_t TrackingId,
                              TTouchCount& Touches)
{
    TFrame Down, Up;
    if (MultiTouch) {
        State.Send(Down, EV_ABS, ABS_MT_SLOT, 0, Touches);
        State.Send(Down, EV_ABS, ABS_MT_TRACKING_ID, TrackingId, Touches);
        State.Send(Down, EV_ABS, ABS_MT_POSITION_X, Reading.FX, Touches);
        State.Send(Down, EV_ABS, ABS_MT_POSITION_Y, Reading.FY, Touches);
        State.Send(Up, EV_ABS, ABS_MT_TRACKING_ID, -1, Touches);
    }
    // The first slot's contact, as the kernel's pointer emulation gives it.
    State.Send(Down, EV_ABS, ABS_X, Reading.FX, Touches);
    State.Send(Down, EV_ABS, ABS_Y, Reading.FY, Touches);
    State.Send(Down, EV_KEY, BTN_TOUCH, 1, Touches);
    State.Send(Up, EV_KEY, BTN_TOUCH, 0, Touches);
    for (TFrame* Frame : {&Down, &Up})
        State.Send(*Frame, EV_SYN, SYN_REPORT, 0, Touches);
    return {Down, Up};
}

// umockdev's escapes of a script's data: a byte below 32 as '^' and the
// byte plus 64, '^' itself as "^`".
std::string Escaped(const TFrame& Frame)
{
    std::string Text;
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Frame.data());
    for (size_t Index = 0; Index < Frame.size() * sizeof(input_event); ++Index) {
        const unsigned char Byte = Bytes[Index];
        if (Byte < 32) {
            Text += '^';
            Text += static_cast<char>(Byte + 64);
        } else if (Byte == '^') {
            Text += "^`";
        } else {
            Text += static_cast<char>(Byte);
        }
    }
    return Text;
}

class TScriptWriter {
public:
    // The play waits for a line written to the node.
    TScriptWriter() : FText("w 0 ^J\n") {}
    // Writes Frame with every event stamped Microseconds, a millisecond
    // after the frame before.
    void Write(TFrame Frame, int64_t Microseconds);
    const std::string& Text() const { return FText; }
    const std::string& Events() const { return FEvents; }

private:
    std::string FText;
    std::string FEvents;
    bool FFirst = true;
    // umockdev reads a frame's delay with scanf("%u "), which also swallows
    // a space that begins the data: the lowest byte of the frame's seconds.
    // Seconds whose lowest byte is a space are left out.
    int64_t FSkipped = 0;
};

void TScriptWriter::Write(TFrame Frame, int64_t Microseconds)
{
    constexpr int64_t Second = 1000000;
    if ((Microseconds + FSkipped) / Second % 256 == ' ')
        FSkipped += Second;
    Microseconds += FSkipped;
    for (input_event& Event : Frame) {
        Event.input_event_sec = static_cast<decltype(Event.input_event_sec)>(Microseconds / Second);
        Event.input_event_usec = static_cast<decltype(Event.input_event_usec)>(Microseconds % Second);
    }
    FText += std::string(FFirst ? "r 0 " : "r 1 ") + Escaped(Frame) + "\n";
    FEvents.append(reinterpret_cast<const char*>(Frame.data()), Frame.size() * sizeof(input_event));
    FFirst = false;
}

int64_t MicrosecondsOf(const input_event& Event)
{
    return static_cast<int64_t>(Event.input_event_sec) * 1000000 + Event.input_event_usec;
}

// The taps' times: as the recordings space a touch's frames, and a tenth
// of a second between touches.
constexpr int64_t FrameSpacing = 8000;
constexpr int64_t TouchSpacing = 100000;

}  // namespace

TFrameScript FrameScript(const TRecordedDevice& Device, const std::vector<TReading>& Taps, int64_t StartMicroseconds)
{
    TKernelState State(Device);
    TScriptWriter Writer;
    TTouchCount Touches;
    int64_t Time = StartMicroseconds;
    int32_t TrackingId = 1;
    for (const TReading& Tap : Taps) {
        for (TFrame& Frame : TapFrames(State, Device.FAxes.count(ABS_MT_SLOT) != 0, Tap, TrackingId++, Touches)) {
            Writer.Write(std::move(Frame), Time);
            Time += FrameSpacing;
        }
        Time += TouchSpacing;
    }
    TFrame Frame;
    for (const input_event& Event : Device.FEvents) {
        State.Take(Event, Touches);
        Frame.push_back(Event);
        if (Event.type == EV_SYN && Event.code == SYN_REPORT) {
            Writer.Write(std::move(Frame), Time + MicrosecondsOf(Event) - MicrosecondsOf(Device.FEvents.front()));
            Frame.clear();
        }
    }
    // A recording cut off within a frame: what there is of it.
    if (!Frame.empty())
        Writer.Write(std::move(Frame), Time + MicrosecondsOf(Frame.back()) - MicrosecondsOf(Device.FEvents.front()));
    return {Writer.Text(), Writer.Events(), Touches};
}
