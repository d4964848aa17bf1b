// The evdev event types and codes the tap logic reads, with the values of
// linux/input-event-codes.h, which the kernel keeps stable: the portable
// code builds without Linux headers (the device reader checks them against
// those headers).
#pragma once

#include <cstdint>

namespace InputCodes {

constexpr uint16_t EvSyn = 0x00;
constexpr uint16_t EvKey = 0x01;
constexpr uint16_t EvAbs = 0x03;

constexpr uint16_t SynReport = 0;
constexpr uint16_t SynDropped = 3;

constexpr uint16_t BtnTouch = 0x14a;

constexpr uint16_t AbsX = 0x00;
constexpr uint16_t AbsY = 0x01;
constexpr uint16_t AbsMtSlot = 0x2f;
constexpr uint16_t AbsMtPositionX = 0x35;
constexpr uint16_t AbsMtPositionY = 0x36;
constexpr uint16_t AbsMtTrackingId = 0x39;

}  // namespace InputCodes

// One event as the kernel sends it (struct input_event without its time).
struct TInputEvent {
    uint16_t FType;
    uint16_t FCode;
    int32_t FValue;
};
