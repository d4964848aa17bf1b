// The filter's output against its input and the table tool's table:
//
//   filter_check points INPUT FILTER-OPTIONS...
//       "--point u,v" for every raw reading that a touch of INPUT (struct
//       input_event) takes at a frame that moves it, for eckenrichter-table
//   filter_check starts INPUT FILTER-OPTIONS...
//       "--point u,v" for the raw reading at which each touch of INPUT
//       begins, in the order libinput begins them, for eckenrichter-table
//   filter_check compare INPUT OUTPUT TABLE FILTER-OPTIONS...
//       frame by frame: the same frames; every event but the positions the
//       same, in the same order, with the same times; each touch the input
//       moves written with both axes, each the reading at the table's pixel
//       for its raw reading (TDeviceAxis::ReadingAtPixel), which libinput
//       without calibration takes to that pixel wherever it lies on the
//       screen; no other touch written.
//
// Touches are read as a kernel client reads protocol B: the slot selected
// carries over from frame to frame. Exit status 0 with a line of counts, 1
// with a line per fault (the first few).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <linux/input.h>

#include "filter/filter_options.h"
#include "stacks/stack_outputs.h"

namespace {

using TFrames = std::vector<std::vector<input_event>>;

// A touch: -1 for ABS_X and ABS_Y, else the slot.
using TTouchKey = int32_t;
constexpr TTouchKey PointerKey = -1;

struct TReading {
    int32_t FX = 0;
    int32_t FY = 0;
    bool FHasX = false;
    bool FHasY = false;
    int FXEvents = 0;
    int FYEvents = 0;
};

bool IsPosition(const input_event& Event)
{
    return Event.type == EV_ABS && (Event.code == ABS_X || Event.code == ABS_Y || Event.code == ABS_MT_POSITION_X ||
                                    Event.code == ABS_MT_POSITION_Y);
}

// The touches' readings as a client sees them, frame by frame.
class TTouchReader {
public:
    // The touches that Frame moves, with their readings after it.
    std::map<TTouchKey, TReading> Take(const std::vector<input_event>& Frame)
    {
        std::map<TTouchKey, TReading> Moved;
        for (const input_event& Event : Frame) {
            if (Event.type == EV_ABS && Event.code == ABS_MT_SLOT)
                FSlot = Event.value;
            if (!IsPosition(Event))
                continue;
            const bool Pointer = Event.code == ABS_X || Event.code == ABS_Y;
            const bool IsX = Event.code == ABS_X || Event.code == ABS_MT_POSITION_X;
            TReading& Reading = FTouches[Pointer ? PointerKey : FSlot];
            (IsX ? Reading.FX : Reading.FY) = Event.value;
            (IsX ? Reading.FHasX : Reading.FHasY) = true;
            TReading& Counted = Moved[Pointer ? PointerKey : FSlot];
            ++(IsX ? Counted.FXEvents : Counted.FYEvents);
        }
        for (auto& [Key, Reading] : Moved) {
            const TReading& Now = FTouches[Key];
            Reading.FX = Now.FX;
            Reading.FY = Now.FY;
            Reading.FHasX = Now.FHasX;
            Reading.FHasY = Now.FHasY;
        }
        return Moved;
    }

private:
    int32_t FSlot = 0;
    std::map<TTouchKey, TReading> FTouches;
};

TFrames ReadFrames(const char* Path)
{
    std::ifstream File(Path, std::ios::binary);
    const std::string Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    TFrames Frames(1);
    for (size_t Offset = 0; Offset + sizeof(input_event) <= Bytes.size(); Offset += sizeof(input_event)) {
        input_event Event;
        Bytes.copy(reinterpret_cast<char*>(&Event), sizeof Event, Offset);
        Frames.back().push_back(Event);
        if (Event.type == EV_SYN && Event.code == SYN_REPORT)
            Frames.emplace_back();
    }
    if (Bytes.size() % sizeof(input_event) != 0) {
        std::cerr << "filter_check: " << Path << " ends inside an event\n";
        std::exit(1);
    }
    return Frames;
}

std::vector<input_event> OtherEvents(const std::vector<input_event>& Frame)
{
    std::vector<input_event> Others;
    for (const input_event& Event : Frame)
        if (!IsPosition(Event))
            Others.push_back(Event);
    return Others;
}

bool SameEvents(const std::vector<input_event>& A, const std::vector<input_event>& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t Index = 0; Index < A.size(); ++Index)
        if (A[Index].time.tv_sec != B[Index].time.tv_sec || A[Index].time.tv_usec != B[Index].time.tv_usec ||
            A[Index].type != B[Index].type || A[Index].code != B[Index].code || A[Index].value != B[Index].value)
            return false;
    return true;
}

const TRawReadings& FamilyOf(const TFilterSetup& Setup, TTouchKey Key)
{
    return Key == PointerKey ? Setup.FPointer : Setup.FMultiTouch;
}

TEckenrichterPoint RawOf(const TFilterSetup& Setup, TTouchKey Key, const TReading& Reading)
{
    const int32_t Last = Setup.FCorrection.Setup.RawSize - 1;
    const TEckenrichterPoint Raw = FamilyOf(Setup, Key).RawReading({Reading.FX, Reading.FY});
    return {std::clamp(Raw.X, 0, Last), std::clamp(Raw.Y, 0, Last)};
}

int Points(const TFrames& Input, const TFilterSetup& Setup)
{
    TTouchReader Reader;
    std::set<std::pair<int32_t, int32_t>> Raw;
    for (const std::vector<input_event>& Frame : Input)
        for (const auto& [Key, Reading] : Reader.Take(Frame))
            if (Reading.FHasX && Reading.FHasY) {
                const TEckenrichterPoint Point = RawOf(Setup, Key, Reading);
                Raw.insert({Point.X, Point.Y});
            }
    for (const auto& [U, V] : Raw)
        std::printf("--point %d,%d\n", U, V);
    return 0;
}

// Where each touch begins, as libinput's fallback dispatch takes a
// touchscreen's events: on a device with tracking ids (protocol B), at the
// SYN_REPORT after a slot's new tracking id, at the slot's reading then,
// slot by slot; else at the SYN_REPORT after BTN_TOUCH goes down, at
// ABS_X/ABS_Y's reading then.
int Starts(const TFrames& Input, const TFilterSetup& Setup)
{
    const bool MultiTouch = std::any_of(Input.begin(), Input.end(), [](const std::vector<input_event>& Frame) {
        return std::any_of(Frame.begin(), Frame.end(), [](const input_event& Event) {
            return Event.type == EV_ABS && Event.code == ABS_MT_TRACKING_ID;
        });
    });
    TTouchReader Reader;
    std::map<TTouchKey, TReading> Held;
    std::map<TTouchKey, int32_t> TrackingIds;
    bool Touching = false;
    int32_t Slot = 0;
    for (const std::vector<input_event>& Frame : Input) {
        std::set<TTouchKey> Begun;
        for (const input_event& Event : Frame) {
            if (Event.type == EV_ABS && Event.code == ABS_MT_SLOT)
                Slot = Event.value;
            if (MultiTouch && Event.type == EV_ABS && Event.code == ABS_MT_TRACKING_ID) {
                const auto Known = TrackingIds.try_emplace(Slot, -1).first;
                if (Known->second == -1 && Event.value != -1)
                    Begun.insert(Slot);
                Known->second = Event.value;
            }
            if (!MultiTouch && Event.type == EV_KEY && Event.code == BTN_TOUCH) {
                if (!Touching && Event.value != 0)
                    Begun.insert(PointerKey);
                Touching = Event.value != 0;
            }
        }
        for (const auto& [Key, Reading] : Reader.Take(Frame))
            Held[Key] = Reading;
        for (const TTouchKey Key : Begun) {
            const TEckenrichterPoint Point = RawOf(Setup, Key, Held[Key]);
            std::printf("--point %d,%d\n", Point.X, Point.Y);
        }
    }
    return 0;
}

class TFaults {
public:
    void Add(size_t Frame, const std::string& What)
    {
        if (++FCount <= 10)
            std::cerr << "filter_check: frame " << Frame << ": " << What << '\n';
    }
    int FCount = 0;
};

int Compare(const TFrames& Input, const TFrames& Output, const char* TablePath, const TFilterSetup& Setup)
{
    std::map<std::pair<int32_t, int32_t>, TEckenrichterPoint> Table;
    std::ifstream TableFile(TablePath);
    for (std::string Line; std::getline(TableFile, Line);) {
        int32_t U, V, X, Y;
        if (std::sscanf(Line.c_str(), "%d,%d,%d,%d", &U, &V, &X, &Y) == 4)
            Table[{U, V}] = {X, Y};
    }
    TFaults Faults;
    if (Input.size() != Output.size())
        Faults.Add(0, std::to_string(Input.size()) + " frames in, " + std::to_string(Output.size()) + " out");
    TTouchReader InputReader, OutputReader;
    size_t Touches = 0, OnScreen = 0;
    const TScreenSize Screen = Setup.FScreen;
    for (size_t Index = 0; Index < std::min(Input.size(), Output.size()); ++Index) {
        if (!SameEvents(OtherEvents(Input[Index]), OtherEvents(Output[Index])))
            Faults.Add(Index, "the events other than positions differ");
        const std::map<TTouchKey, TReading> Moved = InputReader.Take(Input[Index]);
        const std::map<TTouchKey, TReading> Written = OutputReader.Take(Output[Index]);
        for (const auto& [Key, Reading] : Written)
            if (!Moved.count(Key))
                Faults.Add(Index, "touch " + std::to_string(Key) + " written, not moved");
        for (const auto& [Key, Reading] : Moved) {
            if (!Reading.FHasX || !Reading.FHasY) {
                if (Written.count(Key))
                    Faults.Add(Index, "touch " + std::to_string(Key) + " written before both axes had a reading");
                continue;
            }
            const auto Out = Written.find(Key);
            if (Out == Written.end() || Out->second.FXEvents != 1 || Out->second.FYEvents != 1) {
                Faults.Add(Index, "touch " + std::to_string(Key) + " not written with one event per axis");
                continue;
            }
            const TEckenrichterPoint Raw = RawOf(Setup, Key, Reading);
            const auto Pixel = Table.find({Raw.X, Raw.Y});
            if (Pixel == Table.end()) {
                Faults.Add(Index, "no table line for raw " + std::to_string(Raw.X) + "," + std::to_string(Raw.Y));
                continue;
            }
            const TDeviceAxes& Axes = FamilyOf(Setup, Key).FAxes;
            const TEckenrichterPoint Expected = {Axes.FX.ReadingAtPixel(Pixel->second.X, Screen.FWidth),
                                                 Axes.FY.ReadingAtPixel(Pixel->second.Y, Screen.FHeight)};
            if (Out->second.FX != Expected.X || Out->second.FY != Expected.Y)
                Faults.Add(Index, "touch " + std::to_string(Key) + " at raw " + std::to_string(Raw.X) + "," +
                                      std::to_string(Raw.Y) + " written as " + std::to_string(Out->second.FX) + "," +
                                      std::to_string(Out->second.FY) + ", not " + std::to_string(Expected.X) + "," +
                                      std::to_string(Expected.Y));
            ++Touches;
            const TEckenrichterPoint Target = Pixel->second;
            if (Target.X < 0 || Target.X >= Screen.FWidth || Target.Y < 0 || Target.Y >= Screen.FHeight)
                continue;
            const TEckenrichterPoint Landed =
                TLibinputOutput({1, 0, 0, 0, 1, 0}, Axes, Screen).Pixel(Out->second.FX, Out->second.FY);
            if (Landed.X != Target.X || Landed.Y != Target.Y)
                Faults.Add(Index, "libinput lands at " + std::to_string(Landed.X) + "," + std::to_string(Landed.Y) +
                                      ", not on the table's " + std::to_string(Target.X) + "," +
                                      std::to_string(Target.Y));
            ++OnScreen;
        }
    }
    if (Faults.FCount > 0)
        return 1;
    std::printf("filter_check: %zu frames, %zu touches corrected as the table says, %zu of them landing on their "
                "pixel through libinput\n",
                Input.size(), Touches, OnScreen);
    return Touches > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view Mode = argc > 2 ? argv[1] : "";
    const int Options = Mode == "points" || Mode == "starts" ? 3 : Mode == "compare" ? 5 : argc + 1;
    if (Options > argc) {
        std::cerr << "usage: filter_check points|starts INPUT OPTIONS... | compare INPUT OUTPUT TABLE OPTIONS...\n";
        return 1;
    }
    const std::vector<std::string_view> Arguments(argv + Options, argv + argc);
    TFilterSetup Setup;
    std::string Error;
    if (ParseFilterOptions(Arguments, Setup, Error) != TFilterParse::Setup) {
        std::cerr << Error;
        return 1;
    }
    const TFrames Input = ReadFrames(argv[2]);
    if (Mode == "points")
        return Points(Input, Setup);
    if (Mode == "starts")
        return Starts(Input, Setup);
    return Compare(Input, ReadFrames(argv[3]), argv[4], Setup);
}
