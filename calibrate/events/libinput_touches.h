// A touchscreen read through libinput's path backend, as a compositor on a
// console reads it: libinput applies the calibration matrix of the device's
// udev database entry (a rule's LIBINPUT_CALIBRATION_MATRIX), and each touch
// arrives where libinput puts it on the screen
// (libinput_event_touch_get_x_transformed), as the events of a device whose
// axes are the screen's pixels. What a check reads without a display server.
// Not tested here: these machines have no input devices.
#pragma once

#include <memory>
#include <string>

#include "calibrate/events/event_source.h"
#include "calibrate/taps/pixel_touches.h"

struct libinput;

class TLibinputTouches : public TEventSource {
public:
    // None, with one line in Error, for a device that cannot be opened (as
    // AccessError says) or that libinput takes for no touchscreen.
    static std::unique_ptr<TLibinputTouches> Open(const std::string& Path, TScreenSize Screen, std::string& Error);
    ~TLibinputTouches() override;
    TLibinputTouches(const TLibinputTouches&) = delete;
    TLibinputTouches& operator=(const TLibinputTouches&) = delete;

    const TTouchDevice& Device() const override { return FDevice; }
    TSourceStep Next(int32_t WaitMilliseconds) override;
    // Nothing to record: libinput's touches are no device's events.
    bool RecordTo(const std::string& Path, std::string& Error) override;

    // What libinput's calls say, and the open that failed.
    struct TLog {
        std::string FLast;
        int FOpenError = 0;
    };

private:
    TLibinputTouches(libinput* Context, std::unique_ptr<TLog> Log, std::string Path, TTouchDevice Device,
                     TScreenSize Screen);
    // libinput's events now waiting, as evdev events in FTouches.
    void TakeEvents();

    libinput* FContext;
    std::unique_ptr<TLog> FLog;
    std::string FPath;
    TTouchDevice FDevice;
    TScreenSize FScreen;
    TPixelTouches FTouches;
    bool FRemoved = false;
};
