// The calibration's course: show the cross asked for, read events until a
// touch ends, hand its tap to the session, until every cross is taken.
#pragma once

#include <functional>
#include <string>

#include "calibrate/cross_display.h"
#include "calibrate/events/event_source.h"
#include "calibrate/taps/calibration_session.h"

enum class TFlowEnd {
    Done,
    // Esc, or the window closed.
    Cancelled,
    // The recording ended before every cross was taken.
    RecordingOver,
    // The device failed, or the four corner taps cannot calibrate; FError
    // says why.
    Failed,
};

struct TFlowResult {
    TFlowEnd FEnd;
    std::string FError;
};

// Step, where given, is called once each cross is on the screen, before any
// event is read for it: a replay with a window waits there for the user (or
// a test) to go on; false cancels.
TFlowResult RunCalibration(TEventSource& Source, TCrossDisplay& Display, TCalibrationSession& Session,
                           const TRawReadings& Readings, const std::function<bool()>& Step);

// How long a device is waited for before the window is looked at again.
constexpr int32_t FlowWaitMilliseconds = 50;
