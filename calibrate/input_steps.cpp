#include "calibrate/input_steps.h"

#include <poll.h>
#include <unistd.h>

#include "calibrate/calibration_flow.h"

bool TInputSteps::Wait(TCrossDisplay& Display)
{
    while (!FEnded) {
        if (!Display.KeepGoing())
            return false;
        pollfd Input{STDIN_FILENO, POLLIN, 0};
        if (poll(&Input, 1, FlowWaitMilliseconds) <= 0)
            continue;
        // A byte at a time, so that nothing of the next line is taken.
        char Byte;
        const ssize_t Read = read(STDIN_FILENO, &Byte, 1);
        if (Read <= 0)
            FEnded = true;
        else if (Byte == '\n')
            return true;
    }
    return Display.KeepGoing();
}
