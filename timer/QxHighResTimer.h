// TQxHighResTimer: a non-visual component that raises OnTimer at a fixed
// interval with millisecond resolution. It runs on the system's multimedia
// timer and carries each tick from the system's timer thread to the thread
// that created the component, as a message posted to a hidden window of its
// own; handlers therefore run on that thread, from its message loop. It is
// destroyed on that thread too, like the window it owns.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/win32/message.h"

// Posted to the hidden window, never sent. The first parameter is the system
// time in milliseconds when the timer callback ran (timeGetTime), the second 0.
constexpr UINT WM_HRTIMER = 5120;      // one tick of the periodic timer
constexpr UINT WM_HRSTOPTIMER = 5121;  // the one-shot timer has expired

// A handler bound to an object, taking the sender.
using THRTimerEvent = TNotifyEvent;

class TQxHighResTimer : public TComponent {
public:
    explicit TQxHighResTimer(TComponent* AOwner);
    ~TQxHighResTimer() override;

    // Fires once per interval while enabled.
    THRTimerEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(THRTimerEvent Value) { FOnTimer = Value; }

    // Fires once, one interval after each start or restart.
    THRTimerEvent OnStopTimer() const { return FOnStopTimer; }
    void SetOnStopTimer(THRTimerEvent Value) { FOnStopTimer = Value; }

    // Milliseconds, within the system timer's capabilities.
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value);

    // The timer resolution in milliseconds, 0 for the best the system has;
    // at most Interval when set.
    uint32_t Accuracy() const { return FAccuracy; }
    void SetAccuracy(uint32_t Value);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // OnTimer, OnStopTimer, Interval, Accuracy, Enabled.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

protected:
    // Called for each tick on the creating thread; raises OnTimer.
    virtual void DoTimer();
    // Called when the one-shot timer has expired; raises OnStopTimer.
    virtual void DoStopTimer();

    // The system resources behind the component, for derived classes that
    // observe them. A timer id is 0 while that timer is not started.
    HWND WindowHandle() const { return FWindowHandle; }
    UINT PeriodicTimerID() const { return FPeriodicTimerID; }
    UINT OneShotTimerID() const { return FOneShotTimerID; }

private:
    // Cancels both system timers and, when enabled, starts them afresh;
    // nothing at all in design mode.
    void UpdateTimer();
    void CancelTimers();
    void WndProc(TMessage& Message);

    // Run on the system's timer thread: they only post to the window whose
    // handle is the user data.
    static void CALLBACK PeriodicTimerProc(UINT TimerID, UINT Message, DWORD_PTR User, DWORD_PTR, DWORD_PTR);
    static void CALLBACK OneShotTimerProc(UINT TimerID, UINT Message, DWORD_PTR User, DWORD_PTR, DWORD_PTR);

    HWND FWindowHandle = nullptr;
    TIMECAPS FTimeCaps{};
    bool FEnabled = false;
    uint32_t FInterval = 1000;
    uint32_t FAccuracy = 0;
    UINT FPeriodicTimerID = 0;
    UINT FOneShotTimerID = 0;
    THRTimerEvent FOnTimer;
    THRTimerEvent FOnStopTimer;
};
