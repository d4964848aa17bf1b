// A file that a SIGINT, SIGTERM or SIGHUP removes before it ends the program:
// the temporary file of a replacing file, which must not outlive the program
// that was stopped while writing it. The handler calls only unlink() and
// raise(), both async-signal-safe, and the signal then ends the program as it
// would have without the handler. A signal that the program ignores or
// handles itself (as SDL does, where it came first) is left to it: the
// program then unwinds, and the file's owner removes it. One at a time in a
// program.
#pragma once

#include <signal.h>

class TSignalRemoval {
public:
    // Takes the signals whose action is the default one.
    TSignalRemoval();
    // Disarms, and gives back the signals it took.
    ~TSignalRemoval();
    TSignalRemoval(const TSignalRemoval&) = delete;
    TSignalRemoval& operator=(const TSignalRemoval&) = delete;

    // From now on a signal removes Path, which must stay as it is until
    // Disarm.
    void Arm(const char* Path);
    void Disarm();

private:
    static constexpr int SignalCount = 3;
    struct sigaction FPrevious[SignalCount];
    bool FTaken[SignalCount] = {};
};
