// A touchscreen read directly through libevdev and grabbed while the
// calibration runs, so that no setting of an input stack enters its taps
// and no tap reaches what lies under the window. Tested on touchscreens
// that umockdev emulates (tests/calibrate/calibrate_devices.sh).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calibrate/events/evemu_description.h"
#include "calibrate/events/event_source.h"

struct libevdev;

class TEvdevDevice : public TEventSource {
public:
    // None, with one line in Error that names the device and, where access
    // is denied, how to get it.
    static std::unique_ptr<TEvdevDevice> Open(const std::string& Path, std::string& Error);
    ~TEvdevDevice() override;

    const TTouchDevice& Device() const override { return FDevice; }
    TSourceStep Next(int32_t WaitMilliseconds) override;
    bool RecordTo(const std::string& Path, std::string& Error) override;

private:
    TEvdevDevice(std::string Path, int Handle, libevdev* Evdev, TEvemuDevice Description, TTouchDevice Device);

    std::string FPath;
    int FHandle;
    libevdev* FEvdev;
    TEvemuDevice FDescription;
    TTouchDevice FDevice;
    TEvemuRecorder FRecorder;
    // After SYN_DROPPED, libevdev hands over the device's state anew.
    bool FSyncing = false;
};

// A touchscreen the calibrator can take: one that udev marks a touchscreen
// (touchscreen_marks.h), with absolute x and y.
struct TTouchscreen {
    std::string FPath;
    TTouchDevice FDevice;
};

struct TTouchscreenSearch {
    std::vector<TTouchscreen> FFound;
    // Event devices that could not be opened, touchscreens or devices udev
    // holds no entry for, with the first one's error.
    std::vector<std::string> FUnreadable;
    std::string FFirstError;
};

// Every /dev/input/event* that is a touchscreen, in the order of their numbers.
TTouchscreenSearch FindTouchscreens();

// "cannot read PATH: REASON", and for a refused access how to get it.
std::string AccessError(const std::string& Path, int Error);

// "cannot grab PATH: REASON"; another program's grab (EBUSY) is most likely
// udevmon's chain through the filter, which must stop first.
std::string GrabError(const std::string& Path, int Error);
