// Where the calibrator's events come from: a touchscreen read directly, or
// a recording of one.
#pragma once

#include <cstdint>
#include <string>

#include "calibrate/taps/input_codes.h"
#include "calibrate/taps/tap_reader.h"
#include "stacks/device_axes.h"

struct TTouchDevice {
    std::string FName;
    TDeviceAxes FAxes;
    TTouchProtocol FProtocol;
};

struct TSourceStep {
    enum TKind {
        Event,
        // Nothing arrived within the wait.
        Idle,
        // The recording is over.
        End,
        // Reading failed; FError says why in one line.
        Failed,
    };
    TKind FKind;
    TInputEvent FEvent;
    std::string FError;
};

class TEventSource {
public:
    virtual ~TEventSource() = default;
    virtual const TTouchDevice& Device() const = 0;
    // The next event, waiting at most WaitMilliseconds for a device.
    virtual TSourceStep Next(int32_t WaitMilliseconds) = 0;
    // From now on also writes every event read to Path as evemu-record
    // does; false with one line in Error if Path cannot be written.
    virtual bool RecordTo(const std::string& Path, std::string& Error) = 0;
};
