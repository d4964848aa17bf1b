// What the calibrator shows while it waits for a tap: a full-screen window,
// or nothing at all when it runs without a display.
#pragma once

#include <cstdint>
#include <string>

#include "stacks/device_axes.h"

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
};

class TCrossDisplay {
public:
    virtual ~TCrossDisplay() = default;
    virtual TScreenSize Screen() const = 0;
    // Returns once Prompt is on the screen.
    virtual void Show(const TCrossPrompt& Prompt) = 0;
    // Handles what the window was sent since the last call; false once the
    // user cancelled (Esc) or closed it.
    virtual bool KeepGoing() = 0;
};
