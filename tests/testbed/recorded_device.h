// The device an evemu recording describes (its N:, I:, P:, B: and A: lines)
// and the events it holds, read through libevemu as the calibrator reads a
// recording: plain data for the writers of a umockdev testbed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <linux/input.h>

// One event type's codes, or the properties, as the kernel keeps them: bit
// N in byte N / 8, as an array of little-endian longs is laid out.
using TBitmap = std::vector<uint8_t>;

struct TRecordedDevice {
    std::string FName;
    input_id FId;
    TBitmap FProperties;
    // Indexed by event type; the entry for type 0 holds the event types.
    std::array<TBitmap, EV_CNT> FCodes;
    // Each absolute axis with its range, fuzz, flat and resolution; value 0,
    // as the kernel starts it.
    std::map<uint16_t, input_absinfo> FAxes;
    std::vector<input_event> FEvents;
};

bool HasBit(const TBitmap& Bitmap, uint32_t Bit);
// A multi-touch axis whose value each slot holds: ABS_MT_TOUCH_MAJOR to
// ABS_MT_TOOL_Y, as the kernel's input_is_mt_value.
bool IsSlotValue(uint32_t Code);
// The highest code of an event type (SYN_MAX, KEY_MAX, ...), or the highest
// event type for type 0.
uint32_t HighestCode(uint32_t Type);

// None, with one line in Error, for a file libevemu cannot read.
std::optional<TRecordedDevice> ReadRecording(const std::string& Path, std::string& Error);
