// The touches and clicks a window receives under X11 or Wayland, through the
// stack and the settings in place there, as the events of a device whose
// axes are the window's pixels: what a check of the calibration in place
// reads.
#pragma once

#include "calibrate/cross_display.h"
#include "calibrate/events/event_source.h"
#include "calibrate/taps/pixel_touches.h"

class TWindowTouches : public TEventSource {
public:
    // Window covers its monitor, whose pixels are the screen's.
    explicit TWindowTouches(TCrossDisplay& Window);

    const TTouchDevice& Device() const override { return FDevice; }
    TSourceStep Next(int32_t WaitMilliseconds) override;
    // Nothing to record: the window's touches are no device's events.
    bool RecordTo(const std::string& Path, std::string& Error) override;

private:
    TCrossDisplay& FWindow;
    TTouchDevice FDevice;
    TPixelTouches FTouches;
};
