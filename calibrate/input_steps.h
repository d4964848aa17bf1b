// A replay with a window goes on one tap at a time: when a line arrives on
// standard input, a user pressing Enter or a test that has looked at the
// screen.
#pragma once

#include "calibrate/cross_display.h"

class TInputSteps {
public:
    // Waits for a line, looking at the window meanwhile; false once the user
    // cancels there. At the end of standard input the replay runs on
    // without waiting.
    bool Wait(TCrossDisplay& Display);

private:
    bool FEnded = false;
};
