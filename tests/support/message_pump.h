// The calling thread's message loop, for the tests and benchmarks that wait
// for window messages: what is posted already, or until a condition holds.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

// Delivers everything already posted to this thread.
inline void PumpPending()
{
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&Msg);
}

// Runs the message loop until Done holds or Limit passes; whether Done held.
inline bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit)
{
    using TClock = std::chrono::steady_clock;
    const auto End = TClock::now() + Limit;
    while (!Done()) {
        const auto Now = TClock::now();
        if (Now >= End)
            return false;
        const auto Wait = std::chrono::duration_cast<std::chrono::milliseconds>(End - Now).count();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(Wait) + 1, QS_ALLINPUT);
        PumpPending();
    }
    return true;
}

inline void PumpFor(std::chrono::milliseconds Duration)
{
    PumpUntil([] { return false; }, Duration);
}
