// The filter on any input: a setup taken from the first bytes, then either
// the rest as bytes, read in pieces of any size, or events built from it,
// mostly of the codes the filter looks at. It never fails and never writes
// a partial event; every event but the positions comes out in its frame and
// order, each position within its axes, in frames that end at a SYN_REPORT.
#include <cstdint>
#include <string>
#include <vector>

#include "filter/event_pipe.h"
#include "filter/touch_filter.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Hands out its bytes at most FPiece at a time, and returns 0 once they run out, which ends the
// input. FPiece must be at least 1, or the end would come at once. The span is no copy, so the
// bytes must outlive the reader.
class TBytes : public TByteInput {
public:
    TBytes(std::span<const uint8_t> Bytes, size_t Piece) : FBytes(Bytes), FPiece(Piece) {}
    ptrdiff_t Read(std::span<char> Into) override
    {
        const size_t Count = std::min({FPiece, Into.size(), FBytes.size()});
        std::memcpy(Into.data(), FBytes.data(), Count);
        FBytes = FBytes.subspan(Count);
        return static_cast<ptrdiff_t>(Count);
    }

private:
    std::span<const uint8_t> FBytes;
    size_t FPiece;
};

class TCollected : public TByteOutput {
public:
    bool Write(std::span<const char> Bytes) override
    {
        // Checked at each write, since FBytes joins the writes and an event split over two would
        // look whole again.
        FuzzCheck(Bytes.size() % sizeof(input_event) == 0, "a write holds whole events");
        FBytes.append(Bytes.data(), Bytes.size());
        return true;
    }
    std::string FBytes;
};

// The division drops a partial event at the end: two events and five more bytes give two. Copying
// into a vector gives aligned events from bytes at any address.
std::vector<input_event> EventsOf(const char* Bytes, size_t Size)
{
    std::vector<input_event> Events(Size / sizeof(input_event));
    // The data of an empty vector may be null, which memcpy must not be given even for 0 bytes.
    if (!Events.empty())
        std::memcpy(Events.data(), Bytes, Events.size() * sizeof(input_event));
    return Events;
}

bool IsPosition(const input_event& Event)
{
    return Event.type == EV_ABS && (Event.code == ABS_X || Event.code == ABS_Y || Event.code == ABS_MT_POSITION_X ||
                                    Event.code == ABS_MT_POSITION_Y);
}

bool EndsFrame(const input_event& Event)
{
    return Event.type == EV_SYN && Event.code == SYN_REPORT;
}

// Compares the whole record, the time included, so an event whose time was altered counts as
// different.
bool SameEvent(const input_event& A, const input_event& B)
{
    return std::memcmp(&A, &B, sizeof A) == 0;
}

// Gives each of the RawSize readings 1 << Shift device values. RawSize 256, Shift 2 and a minimum
// of 100 give 100..1123, and 1023 >> 2 is 255, the last reading. At the caller's largest, 4096 <<
// 3, Span is 32767, so its sum with a 16-bit minimum cannot overflow.
TDeviceAxes AxesOf(int16_t MinimumX, int16_t MinimumY, int32_t RawSize, int32_t Shift)
{
    const int32_t Span = (RawSize << Shift) - 1;
    return {{MinimumX, MinimumX + Span}, {MinimumY, MinimumY + Span}};
}

bool Within(const TDeviceAxis& Axis, int32_t Value)
{
    return Axis.FMinimum <= Value && Value <= Axis.FMaximum;
}

// Mostly the codes the filter looks at, so that touches happen.
input_event EventOf(TFuzzInput& Input, time_t Second)
{
    static const uint16_t Types[] = {EV_SYN, EV_KEY, EV_ABS, EV_ABS, EV_ABS, EV_REL, EV_MSC};
    static const uint16_t Codes[] = {SYN_REPORT, SYN_DROPPED, ABS_X, ABS_Y, ABS_MT_SLOT, ABS_MT_POSITION_X,
                                     ABS_MT_POSITION_Y, ABS_MT_TRACKING_ID, BTN_TOUCH, ABS_PRESSURE};
    const uint8_t TypeChoice = Input.Take<uint8_t>();
    const uint8_t CodeChoice = Input.Take<uint8_t>();
    // Choices of 240 and up use the byte itself as the type, so unlisted types occur too; the code
    // below does likewise with two further bytes. Type and code are drawn apart, which also gives
    // pairs such as EV_KEY with the code of ABS_X.
    const uint16_t Type = TypeChoice < 240 ? Types[TypeChoice % 7] : TypeChoice;
    const uint16_t Code = CodeChoice < 240 ? Codes[CodeChoice % 10] : Input.Take<uint16_t>();
    const uint8_t ValueChoice = Input.Take<uint8_t>();
    const int32_t Value = ValueChoice < 200 ? Input.Take<int16_t>() : Input.Take<int32_t>();
    return {{Second, 0}, Type, Code, Value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const TEckenrichterPoint Targets[][4] = {
        {{64, 64}, {196, 64}, {196, 196}, {64, 196}},
        {{40, 24}, {759, 24}, {759, 455}, {40, 455}},
        {{160, 100}, {1120, 110}, {1100, 700}, {170, 690}},
        {{-16777216, -16777216}, {16777216, -16777216}, {16777216, 16777216}, {-16777216, 16777216}},
    };
    static const TScreenSize Screens[] = {{1280, 800}, {800, 480}, {1, 1}, {32767, 32767}};
    TFuzzInput Input(Data, Size);
    const int32_t Method = Input.Take<uint8_t>() % 3;
    const int32_t Rounding = Input.Take<uint8_t>() % 2;
    const int32_t RawSize = 2 + Input.Take<uint16_t>() % 4095;
    const int32_t Shift = Input.Take<uint8_t>() % 4, MultiTouchShift = Input.Take<uint8_t>() % 4;
    const int16_t MinimumX = Input.Take<int16_t>(), MinimumY = Input.Take<int16_t>();
    const int16_t MultiTouchX = Input.Take<int16_t>(), MultiTouchY = Input.Take<int16_t>();
    const uint8_t Choice = Input.Take<uint8_t>();
    // The first operand takes its byte whatever the method, so the later fields keep their places
    // in the input. The bilinear method needs the raw square, and at a raw size such as 4 every
    // division that moves a corner would give 0. With RawSize 16, Last is 15 and the corners are
    // {1, 1}, {14, 1}, {14, 15} and {0, 14}.
    const bool Inner = Input.Take<uint8_t>() % 2 && Method != ECKENRICHTER_BILINEAR && RawSize >= 16;
    const bool AsBytes = Input.Take<uint8_t>() % 2;
    const size_t Piece = 1 + Input.Take<uint8_t>();

    const int32_t Last = RawSize - 1;
    TEckenrichterSetup Correction{Method, Rounding, RawSize, {{0, 0}, {Last, 0}, {Last, Last}, {0, Last}}, {}};
    if (Inner)
        Correction = {Method, Rounding, RawSize,
                      {{Last / 10, Last / 12}, {Last - Last / 9, Last / 11}, {Last - Last / 13, Last}, {0, Last - Last / 8}},
                      {}};
    for (int Corner = 0; Corner < 4; ++Corner)
        Correction.TargetCorners[Corner] = Targets[Choice % 4][Corner];
    TFilterSetup Setup{};
    if (EckenrichterPrepare(&Correction, &Setup.FCorrection).Fault != ECKENRICHTER_USABLE)
        return 0;
    // One byte makes both choices: 6 picks Targets[2] and, as 6 / 4 is 1, Screens[1].
    Setup.FScreen = Screens[(Choice / 4) % 4];
    Setup.FPointer = {AxesOf(MinimumX, MinimumY, RawSize, Shift), Shift};
    Setup.FMultiTouch = {AxesOf(MultiTouchX, MultiTouchY, RawSize, MultiTouchShift), MultiTouchShift};

    std::string Bytes;
    if (AsBytes) {
        Bytes.assign(reinterpret_cast<const char*>(Input.Rest().data()), Input.Rest().size());
    } else {
        // Each event gets its own second, so that SameEvent tells two otherwise equal events apart
        // and notices when they change places.
        for (time_t Second = 0; !Input.Rest().empty(); ++Second) {
            const input_event Event = EventOf(Input, Second);
            Bytes.append(reinterpret_cast<const char*>(&Event), sizeof Event);
        }
    }
    TTouchFilter Filter(Setup);
    TBytes Reader(std::span(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()), Piece);
    TCollected Writer;
    const TPipeEnd End = PipeEvents(Filter, Reader, Writer);
    FuzzCheck(End == (Bytes.size() % sizeof(input_event) == 0 ? TPipeEnd::EndOfInput : TPipeEnd::InsideEvent),
              "the pipe ends at the end of the input, inside an event where it stops there");

    const std::vector<input_event> In = EventsOf(Bytes.data(), Bytes.size());
    const std::vector<input_event> Out = EventsOf(Writer.FBytes.data(), Writer.FBytes.size());
    // Walks both streams frame by frame: the events other than positions
    // pair up one to one, in order; positions only in frames that end.
    size_t At = 0;
    std::vector<input_event> Positions;
    for (const input_event& Event : Out) {
        if (IsPosition(Event)) {
            const bool Pointer = Event.code == ABS_X || Event.code == ABS_Y;
            const TDeviceAxes& Axes = Pointer ? Setup.FPointer.FAxes : Setup.FMultiTouch.FAxes;
            const bool IsX = Event.code == ABS_X || Event.code == ABS_MT_POSITION_X;
            FuzzCheck(Within(IsX ? Axes.FX : Axes.FY, Event.value), "a position lies within its axis");
            Positions.push_back(Event);
            continue;
        }
        // Positions may be held, or moved next to each other, so the input's are stepped over
        // rather than paired. For key, x, pressure, y, report in and key, x, y, pressure, report
        // out, At goes from 1 past x to 2 at the pressure, then from 3 past y to 4 at the report.
        while (At < In.size() && IsPosition(In[At]))
            ++At;
        FuzzCheck(At < In.size() && SameEvent(In[At], Event), "every other event comes out as it came, in order");
        // Only a SYN_REPORT empties the list, so positions written after the last one remain and
        // fail the final check.
        if (EndsFrame(Event))
            Positions.clear();
        ++At;
    }
    while (At < In.size() && IsPosition(In[At]))
        ++At;
    // Catches events lost at the end, which the loop over Out cannot notice.
    FuzzCheck(At == In.size(), "every other event comes out");
    FuzzCheck(Positions.empty(), "positions only in frames that end");
    return 0;
}
