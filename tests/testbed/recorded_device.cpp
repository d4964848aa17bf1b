/*
 * Turns an evemu recording into bitmaps, axis ranges and a list of events. ReadRecording reads the
 * description first and then the events from the same open file, so the order of the two reads
 * matters. The small bit helpers size, fill and query the bitmaps, and HighestCode sets both their
 * size and the range of codes asked of libevemu. On failure the caller gets no device, only the
 * message in Error.
 */
#include "tests/testbed/recorded_device.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <evemu.h>

#include "calibrate/events/evemu_description.h"

namespace {

struct TFileClose {
    void operator()(std::FILE* File) const { std::fclose(File); }
};

// Long enough for every code up to Highest, in whole longs as the kernel's
// bitmaps are.
TBitmap EmptyBitmap(uint32_t Highest)
{
    // With 8-byte longs, a Highest of 63 gives 127 / 64 = 1 long, and 64 gives 128 / 64 = 2. Even
    // a Highest of 0 gets one long.
    const size_t LongBits = 8 * sizeof(long);
    return TBitmap((Highest + LongBits) / LongBits * sizeof(long), 0);
}

// Bit must lie within the size EmptyBitmap gave, as nothing is checked here. Bit 330 is bit 2 of
// byte 41.
void SetBit(TBitmap& Bitmap, uint32_t Bit)
{
    Bitmap[Bit / 8] = static_cast<uint8_t>(Bitmap[Bit / 8] | 1u << (Bit % 8));
}

}  // namespace

// A bit past the end counts as unset.
bool HasBit(const TBitmap& Bitmap, uint32_t Bit)
{
    return Bit / 8 < Bitmap.size() && (Bitmap[Bit / 8] >> (Bit % 8) & 1) != 0;
}

// ABS_MT_SLOT lies just below this range, so the slot selector itself is not a slot's value.
bool IsSlotValue(uint32_t Code)
{
    return Code >= ABS_MT_TOUCH_MAJOR && Code <= ABS_MT_TOOL_Y;
}

uint32_t HighestCode(uint32_t Type)
{
    switch (Type) {
    case EV_SYN: return EV_MAX;
    case EV_KEY: return KEY_MAX;
    case EV_REL: return REL_MAX;
    case EV_ABS: return ABS_MAX;
    case EV_MSC: return MSC_MAX;
    case EV_SW: return SW_MAX;
    case EV_LED: return LED_MAX;
    case EV_SND: return SND_MAX;
    case EV_REP: return REP_MAX;
    case EV_FF: return FF_MAX;
    default: return 0;
    }
}

std::optional<TRecordedDevice> ReadRecording(const std::string& Path, std::string& Error)
{
    const std::unique_ptr<std::FILE, TFileClose> File(std::fopen(Path.c_str(), "r"));
    if (!File) {
        Error = "cannot read the recording " + Path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const TEvemuDevice Description = NewEvemuDevice();
    const TQuietStandardError Quiet;
    if (evemu_read(Description.get(), File.get()) <= 0) {
        Error = "the recording " + Path + " has no device description that evemu reads";
        return std::nullopt;
    }
    const evemu_device* Device = Description.get();
    TRecordedDevice Recorded;
    Recorded.FName = evemu_get_name(Device) ? evemu_get_name(Device) : "";
    Recorded.FId = {static_cast<uint16_t>(evemu_get_id_bustype(Device)),
                    static_cast<uint16_t>(evemu_get_id_vendor(Device)),
                    static_cast<uint16_t>(evemu_get_id_product(Device)),
                    static_cast<uint16_t>(evemu_get_id_version(Device))};
    Recorded.FProperties = EmptyBitmap(INPUT_PROP_MAX);
    for (uint32_t Property = 0; Property <= INPUT_PROP_MAX; ++Property)
        if (evemu_has_prop(Device, static_cast<int>(Property)))
            SetBit(Recorded.FProperties, Property);
    // Every type gets its zeroed bitmap first, so types the device lacks still have one.
    for (uint32_t Type = 0; Type < EV_CNT; ++Type)
        Recorded.FCodes[Type] = EmptyBitmap(HighestCode(Type));
    for (uint32_t Type = 0; Type <= EV_MAX; ++Type) {
        if (!evemu_has_bit(Device, static_cast<int>(Type)))
            continue;
        SetBit(Recorded.FCodes[EV_SYN], Type);
        // Type 0 is left out because its bitmap holds the event types; SYN codes set there would
        // pass for types.
        for (uint32_t Code = 0; Type != EV_SYN && Code <= HighestCode(Type); ++Code)
            if (evemu_has_event(Device, static_cast<int>(Type), static_cast<int>(Code)))
                SetBit(Recorded.FCodes[Type], Code);
    }
    for (uint32_t Code = 0; Code <= ABS_MAX; ++Code) {
        if (!HasBit(Recorded.FCodes[EV_ABS], Code))
            continue;
        const int Axis = static_cast<int>(Code);
        Recorded.FAxes[static_cast<uint16_t>(Code)] = {
            0, evemu_get_abs_minimum(Device, Axis), evemu_get_abs_maximum(Device, Axis),
            evemu_get_abs_fuzz(Device, Axis), evemu_get_abs_flat(Device, Axis), evemu_get_abs_resolution(Device, Axis)};
    }
    input_event Event{};
    int Read;
    // A result of 0 ends the recording normally, even with no events; a negative one discards
    // everything read.
    while ((Read = evemu_read_event(File.get(), &Event)) > 0)
        Recorded.FEvents.push_back(Event);
    if (Read < 0) {
        Error = "the recording " + Path + " holds an event line that evemu cannot read";
        return std::nullopt;
    }
    return Recorded;
}
