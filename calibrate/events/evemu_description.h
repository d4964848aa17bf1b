// What the calibrator takes from evemu's description of a device (a
// recording's header, or a device's own through evemu_extract), and the
// recording it writes in evemu-record's format.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <linux/input.h>

#include "calibrate/events/event_source.h"

struct evemu_device;

struct TEvemuDelete {
    void operator()(evemu_device* Device) const;
};
using TEvemuDevice = std::unique_ptr<evemu_device, TEvemuDelete>;

TEvemuDevice NewEvemuDevice();

// The touch axes of Device: protocol B's slot positions where it has them,
// otherwise ABS_X and ABS_Y; none without absolute axes with a range on
// both.
std::optional<TTouchDevice> TouchDeviceOf(const evemu_device* Device);

// libevemu says what it finds wrong in a file on standard error, in words of
// its own; the calibrator says it in one line of its own instead.
class TQuietStandardError {
public:
    TQuietStandardError();
    ~TQuietStandardError();
    TQuietStandardError(const TQuietStandardError&) = delete;
    TQuietStandardError& operator=(const TQuietStandardError&) = delete;

private:
    int FSaved;
};

// Writes the description once, then every event with its time counted from
// just before the first, as evemu-record does.
class TEvemuRecorder {
public:
    // False with one line in Error if Path cannot be written.
    bool Open(const std::string& Path, const evemu_device* Device, std::string& Error);
    void Write(const input_event& Event);
    ~TEvemuRecorder();

private:
    std::FILE* FFile = nullptr;
    std::optional<long long> FOffset;
};
