// What the calibrator shows while it waits for a tap: a full-screen window,
// or nothing at all when it runs without a display. It shows what the
// calibration's state hands it: the cross asked for, a mark where each tap
// taken landed, and at the end the result; it decides nothing about a tap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calibrate/taps/pixel_touches.h"
#include "stacks/device_axes.h"

// Whose placement a mark shows: each form of a calibration's setting, or in
// a check the stack as it is now. Each has a look of its own.
enum class TMarkModel { Libinput, XServer, Barycentric, Perspective, Tslib, Stack };

// Where a tap landed, in pixels of the screen.
struct TTapMark {
    TMarkModel FModel;
    int32_t FX;
    int32_t FY;
    // Its distance in pixels from its cross, where the mark shows it.
    std::optional<double> FDistance;
};

// The cross to tap now, and what the user needs to know meanwhile.
struct TCrossPrompt {
    // "LO", "RO", "RU", "LU", "centre", "top", "right", "bottom" or "left".
    std::string FName;
    // The cross's centre on the screen, in pixels.
    int32_t FX;
    int32_t FY;
    // Crosses still to tap, this one included.
    int32_t FLeft;
    // Why the last tap was refused, as the user reads it; empty if it was not.
    std::string FRefusal;
    // The taps taken so far.
    std::vector<TTapMark> FMarks = {};
};

// A line of the result screen's legend: a model's look, and what it is.
struct TLegendLine {
    TMarkModel FModel;
    std::string FText;
};

// What the window shows once every cross is taken.
struct TResultScreen {
    // "Calibrated", "Checked".
    std::string FTitle;
    // Every cross's centre.
    std::vector<TEckenrichterPoint> FCrosses;
    // Where each model puts each tap.
    std::vector<TTapMark> FMarks;
    std::vector<TLegendLine> FLegend;
    // The report's last sentence, without the program's name.
    std::string FVerdict;
};

class TCrossDisplay {
public:
    virtual ~TCrossDisplay() = default;
    virtual TScreenSize Screen() const = 0;
    // Returns once Prompt is on the screen.
    virtual void Show(const TCrossPrompt& Prompt) = 0;
    // Returns once Result is on the screen; from then on any key closes the
    // window as Esc does.
    virtual void ShowResult(const TResultScreen& Result) = 0;
    // Handles what the window was sent since the last call; false once the
    // user cancelled (Esc) or closed it.
    virtual bool KeepGoing() = 0;
    // Whether the touches and clicks the window receives came through the
    // display server's input stack and the settings in place there (X11,
    // Wayland); not on a console, where SDL reads the devices itself, and
    // not without a window.
    virtual bool TouchesThroughStack() const = 0;
    // The next touch or click the window received, in its pixels, waiting
    // at most WaitMilliseconds for one and handling its other events as
    // KeepGoing does meanwhile; none if none came. The window keeps them
    // from the first call on.
    virtual std::optional<TPointerEvent> NextPointer(int32_t WaitMilliseconds) = 0;
};
