// The calibration's course: show the cross asked for, read events until a
// touch ends, hand its tap to the session, until every cross is taken; then
// the result, until the user closes it. A check runs the same course.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// The marks of the taps taken so far, which the prompt shows.
using TMarking = std::function<std::vector<TTapMark>(const TCalibrationSession& Session)>;

// Step, where given, is called once each cross is on the screen, before any
// event is read for it: a replay with a window waits there for the user (or
// a test) to go on; false cancels. Marks, where given, marks the taps taken.
TFlowResult RunCalibration(TEventSource& Source, TCrossDisplay& Display, TCalibrationSession& Session,
                           const TRawReadings& Readings, const std::function<bool()>& Step,
                           const TMarking& Marks = {});

// Shows Result until the user closes it: with Step (a replay), when Step
// returns; otherwise with a key, a tap read from Source, or closing the
// window. A failing device closes it too.
void ShowResult(TEventSource& Source, TCrossDisplay& Display, const TResultScreen& Result,
                const std::function<bool()>& Step);

// How long a device is waited for before the window is looked at again.
constexpr int32_t FlowWaitMilliseconds = 50;
