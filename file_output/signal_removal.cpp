#include "file_output/signal_removal.h"

#include <atomic>

#include <unistd.h>

namespace {

const int RemovingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The one file armed, read by the handler: a lock-free atomic is safe to read
// in a signal handler, which may run on any thread.
std::atomic<const char*> ArmedPath{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

void RemoveAndEnd(int Signal)
{
    if (const char* Path = ArmedPath.load())
        unlink(Path);
    // SA_RESETHAND has given the signal its default action back. Raised
    // again, it waits until this handler returns, and then ends the program
    // as it would have, with the status that tells its parent which signal.
    raise(Signal);
}

}  // namespace

TSignalRemoval::TSignalRemoval()
{
    struct sigaction Removing = {};
    Removing.sa_handler = RemoveAndEnd;
    Removing.sa_flags = SA_RESETHAND;
    sigemptyset(&Removing.sa_mask);
    for (int Index = 0; Index < SignalCount; ++Index) {
        sigaction(RemovingSignals[Index], nullptr, &FPrevious[Index]);
        FTaken[Index] = FPrevious[Index].sa_handler == SIG_DFL && !(FPrevious[Index].sa_flags & SA_SIGINFO);
        if (FTaken[Index])
            sigaction(RemovingSignals[Index], &Removing, nullptr);
    }
}

TSignalRemoval::~TSignalRemoval()
{
    Disarm();
    for (int Index = 0; Index < SignalCount; ++Index) {
        struct sigaction Current;
        // Only where nothing else has taken the signal since.
        if (FTaken[Index] && sigaction(RemovingSignals[Index], nullptr, &Current) == 0 &&
            Current.sa_handler == RemoveAndEnd)
            sigaction(RemovingSignals[Index], &FPrevious[Index], nullptr);
    }
}

void TSignalRemoval::Arm(const char* Path)
{
    ArmedPath.store(Path);
}

void TSignalRemoval::Disarm()
{
    ArmedPath.store(nullptr);
}
