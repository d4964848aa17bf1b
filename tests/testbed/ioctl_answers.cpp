#include "tests/testbed/ioctl_answers.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The buffer sizes the readers ask with where they differ from the
// kernel's own: libevdev (libevdev_set_fd) asks the name in 255 bytes, and
// the slots' values for its 256 slots at most (before 1.10, for the
// device's slots, as mtdev still does). Both it and tslib's input module
// (check_fd, and ts_setup's device search) ask every bitmap in whole longs
// of its type's codes: the kernel's size.
constexpr size_t NameSize = 255;
constexpr int32_t LibevdevSlots = 256;

std::string HexBytes(const void* Data, size_t Size)
{
    std::string Text;
    const auto* Bytes = static_cast<const unsigned char*>(Data);
    for (size_t Index = 0; Index < Size; ++Index) {
        char Pair[3];
        std::snprintf(Pair, sizeof Pair, "%02X", Bytes[Index]);
        Text += Pair;
    }
    return Text;
}

// One answer: the request's name (with its number in parentheses where it
// has one), what the call returns, and the bytes it fills the buffer with,
// whose count is the buffer size umockdev matches.
std::string Line(const std::string& Request, long Returned, const void* Data, size_t Size)
{
    return Request + " " + std::to_string(Returned) + " " + HexBytes(Data, Size) + "\n";
}

// What the kernel copies of a bitmap or a string for a buffer of Size, and
// returns: at most its own length.
std::string CutAnswer(const std::string& Request, const TBitmap& Kernel, size_t Size)
{
    TBitmap Answer(Size, 0);
    const size_t Copied = std::min(Size, Kernel.size());
    std::copy(Kernel.begin(), Kernel.begin() + static_cast<long>(Copied), Answer.begin());
    return Line(Request, static_cast<long>(Copied), Answer.data(), Answer.size());
}

template <typename TValue>
std::string Answer(const std::string& Request, const TValue& Value)
{
    return Line(Request, 0, &Value, sizeof Value);
}

// Each multi-touch axis's value in every slot, code by code in the order
// libevdev asks for them (umockdev goes on from the answer it gave last):
// no contact, every position 0. The kernel fills the device's slots of a
// larger buffer, which is padded with zeros here.
std::string SlotAnswers(const TRecordedDevice& Device)
{
    const auto Slot = Device.FAxes.find(ABS_MT_SLOT);
    if (Slot == Device.FAxes.end())
        return "";
    const int32_t Slots = Slot->second.maximum + 1;
    std::string Text;
    for (const int32_t Asked : {Slots, std::max(Slots, LibevdevSlots)}) {
        for (const auto& [Code, Axis] : Device.FAxes) {
            if (!IsSlotValue(Code))
                continue;
            std::vector<int32_t> Values(static_cast<size_t>(Asked) + 1, 0);
            Values[0] = Code;
            if (Code == ABS_MT_TRACKING_ID)
                std::fill(Values.begin() + 1, Values.begin() + 1 + Slots, -1);
            Text += Line("EVIOCGMTSLOTS(0)", 0, Values.data(), Values.size() * sizeof(int32_t));
        }
    }
    return Text;
}

}  // namespace

std::string IoctlAnswers(const TRecordedDevice& Device, const std::string& Node)
{
    std::string Text = "@DEV " + Node + "\n";
    const int Version = EV_VERSION;
    Text += Answer("EVIOCGVERSION", Version);
    Text += Answer("EVIOCGID", Device.FId);

    // The name with its terminator, as the kernel's str_to_user copies it.
    TBitmap Name(Device.FName.begin(), Device.FName.end());
    Name.push_back(0);
    Text += CutAnswer("EVIOCGNAME(0)", Name, NameSize);

    Text += CutAnswer("EVIOCGPROP(0)", Device.FProperties, Device.FProperties.size());
    // The types evdev's EVIOCGBIT knows; type 0 gives the event types.
    for (const int Type : {0, EV_KEY, EV_REL, EV_ABS, EV_MSC, EV_LED, EV_SND, EV_FF, EV_SW})
        Text += CutAnswer("EVIOCGBIT(" + std::to_string(Type) + ")", Device.FCodes[Type], Device.FCodes[Type].size());
    // Nothing pressed, lit or switched.
    for (const auto& [Request, Type] :
         {std::pair{"EVIOCGKEY(0)", EV_KEY}, {"EVIOCGLED(0)", EV_LED}, {"EVIOCGSW(0)", EV_SW}})
        Text += CutAnswer(Request, TBitmap(Device.FCodes[Type].size(), 0), Device.FCodes[Type].size());

    for (const auto& [Code, Axis] : Device.FAxes)
        Text += Answer("EVIOCGABS(" + std::to_string(Code) + ")", Axis);
    return Text + SlotAnswers(Device);
}
