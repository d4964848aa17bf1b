#include "tests/testbed/sysfs_description.h"

#include <cstdio>

namespace {

constexpr int EvdevMajor = 13;
constexpr int EvdevMinorBase = 64;

// In hex, at least Digits of them.
std::string Hex(unsigned Value, int Digits)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "%0*x", Digits, Value);
    return Text;
}

// A value of an A: line, which umockdev reads with C's escapes.
std::string Attribute(const std::string& Value)
{
    std::string Text;
    for (const char Letter : Value) {
        if (Letter == '\\')
            Text += '\\';
        Text += Letter;
    }
    return Text;
}

// As drivers/input/input.c input_print_bitmap: the longs from the highest
// one set down to the first, in hex, separated by spaces.
std::string BitmapText(const TBitmap& Bitmap)
{
    std::vector<unsigned long> Longs(Bitmap.size() / sizeof(long), 0);
    for (size_t Byte = 0; Byte < Bitmap.size(); ++Byte)
        Longs[Byte / sizeof(long)] |= static_cast<unsigned long>(Bitmap[Byte]) << (8 * (Byte % sizeof(long)));
    size_t Highest = Longs.size() - 1;
    while (Highest > 0 && Longs[Highest] == 0)
        --Highest;
    std::string Text;
    for (size_t Index = Highest + 1; Index-- > 0;) {
        char Word[24];
        std::snprintf(Word, sizeof Word, "%lx", Longs[Index]);
        Text += Word;
        if (Index > 0)
            Text += ' ';
    }
    return Text;
}

// As input_print_modalias: each type's letter and the codes set from First
// to below Last (the kernel stops short of each type's highest code).
std::string ModaliasBits(char Letter, const TBitmap& Bitmap, uint32_t First, uint32_t Last)
{
    std::string Text(1, Letter);
    for (uint32_t Code = First; Code < Last; ++Code)
        if (HasBit(Bitmap, Code)) {
            char Number[12];
            std::snprintf(Number, sizeof Number, "%X,", Code);
            Text += Number;
        }
    return Text;
}

std::string Modalias(const TRecordedDevice& Device)
{
    char Head[64];
    std::snprintf(Head, sizeof Head, "input:b%04Xv%04Xp%04Xe%04X-", Device.FId.bustype, Device.FId.vendor,
                  Device.FId.product, Device.FId.version);
    const auto& Codes = Device.FCodes;
    return Head + ModaliasBits('e', Codes[EV_SYN], 0, EV_MAX) +
           ModaliasBits('k', Codes[EV_KEY], KEY_MIN_INTERESTING, KEY_MAX) +
           ModaliasBits('r', Codes[EV_REL], 0, REL_MAX) + ModaliasBits('a', Codes[EV_ABS], 0, ABS_MAX) +
           ModaliasBits('m', Codes[EV_MSC], 0, MSC_MAX) + ModaliasBits('l', Codes[EV_LED], 0, LED_MAX) +
           ModaliasBits('s', Codes[EV_SND], 0, SND_MAX) + ModaliasBits('f', Codes[EV_FF], 0, FF_MAX) +
           ModaliasBits('w', Codes[EV_SW], 0, SW_MAX);
}

// The capabilities the kernel names, in the order of input_dev_uevent.
// Its property's name and its attribute's in capabilities/.
struct TCapability {
    const char* FProperty;
    const char* FAttribute;
    int FType;
};
constexpr TCapability Capabilities[] = {{"KEY", "key", EV_KEY}, {"REL", "rel", EV_REL}, {"ABS", "abs", EV_ABS},
                                        {"MSC", "msc", EV_MSC}, {"LED", "led", EV_LED}, {"SND", "snd", EV_SND},
                                        {"FF", "ff", EV_FF},    {"SW", "sw", EV_SW}};

}  // namespace

std::string SysfsDescription(const TRecordedDevice& Device, int Number)
{
    const std::string Input = "input" + std::to_string(Number);
    const std::string Event = "event" + std::to_string(Number);
    const int Minor = EvdevMinorBase + Number;
    const std::string DevNumber = std::to_string(EvdevMajor) + ":" + std::to_string(Minor);
    const auto& Codes = Device.FCodes;

    // The event node, as evdev registers it.
    std::string Text = "P: /devices/virtual/input/" + Input + "/" + Event + "\n";
    Text += "N: input/" + Event + "\n";
    Text += "E: DEVNAME=/dev/input/" + Event + "\n";
    Text += "E: MAJOR=" + std::to_string(EvdevMajor) + "\n";
    Text += "E: MINOR=" + std::to_string(Minor) + "\n";
    Text += "E: SUBSYSTEM=input\n";
    Text += "A: dev=" + DevNumber + "\n";
    Text += "L: device=../../" + Input + "\n\n";

    // The input device: input_dev_uevent's properties, then the attributes
    // of its sysfs groups (id/, capabilities/ and its own).
    Text += "P: /devices/virtual/input/" + Input + "\n";
    Text += "E: PRODUCT=" + Hex(Device.FId.bustype, 1) + "/" + Hex(Device.FId.vendor, 1) + "/" +
            Hex(Device.FId.product, 1) + "/" + Hex(Device.FId.version, 1) + "\n";
    Text += "E: NAME=\"" + Device.FName + "\"\n";
    Text += "E: PROP=" + BitmapText(Device.FProperties) + "\n";
    Text += "E: EV=" + BitmapText(Codes[EV_SYN]) + "\n";
    for (const TCapability& Capability : Capabilities)
        if (HasBit(Codes[EV_SYN], static_cast<uint32_t>(Capability.FType)))
            Text += std::string("E: ") + Capability.FProperty + "=" + BitmapText(Codes[Capability.FType]) + "\n";
    Text += "E: MODALIAS=" + Modalias(Device) + "\n";
    Text += "E: SUBSYSTEM=input\n";
    Text += "A: name=" + Attribute(Device.FName) + "\n";
    Text += "A: phys=\nA: uniq=\n";
    Text += "A: properties=" + BitmapText(Device.FProperties) + "\n";
    Text += "A: modalias=" + Modalias(Device) + "\n";
    Text += "A: capabilities/ev=" + BitmapText(Codes[EV_SYN]) + "\n";
    for (const TCapability& Capability : Capabilities)
        Text += std::string("A: capabilities/") + Capability.FAttribute + "=" + BitmapText(Codes[Capability.FType]) +
                "\n";
    Text += "A: id/bustype=" + Hex(Device.FId.bustype, 4) + "\n";
    Text += "A: id/vendor=" + Hex(Device.FId.vendor, 4) + "\n";
    Text += "A: id/product=" + Hex(Device.FId.product, 4) + "\n";
    Text += "A: id/version=" + Hex(Device.FId.version, 4) + "\n";
    return Text;
}
