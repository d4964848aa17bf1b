#include "timer/QxHighResTimer.h"

#include <limits>

#include "platform/win32/utility_window.h"

namespace {

// TIME_KILL_SYNCHRONOUS makes timeKillEvent wait for a callback that is
// running at that moment, so no tick is posted after the cancellation:
// otherwise a late post could reach a window handle that is already
// released and, in theory, handed out again.
constexpr UINT PeriodicEvent = TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS;
constexpr UINT OneShotEvent = TIME_ONESHOT | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS;

}  // namespace

TQxHighResTimer::TQxHighResTimer(TComponent* AOwner) : TComponent(AOwner)
{
    FWindowHandle = AllocateHWnd(TWndMethod(this, &TQxHighResTimer::WndProc));
    timeGetDevCaps(&FTimeCaps, sizeof(FTimeCaps));
    // The finest resolution the system offers, held for the component's whole
    // life: ticks are meant to be millisecond-exact at any Accuracy, and the
    // same constant is released in the destructor whatever Accuracy is then.
    timeBeginPeriod(FTimeCaps.wPeriodMin);
}

TQxHighResTimer::~TQxHighResTimer()
{
    // The timers before the window they post to.
    CancelTimers();
    timeEndPeriod(FTimeCaps.wPeriodMin);
    DeallocateHWnd(FWindowHandle);
}

void TQxHighResTimer::SetInterval(uint32_t Value)
{
    if (Value == FInterval || Value < FTimeCaps.wPeriodMin || Value > FTimeCaps.wPeriodMax)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TQxHighResTimer::SetAccuracy(uint32_t Value)
{
    if (Value == FAccuracy || Value > FInterval)
        return;
    FAccuracy = Value;
    UpdateTimer();
}

void TQxHighResTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

bool TQxHighResTimer::ReadProperty(std::string_view Property, const TLayoutValue& Value,
                                   const THandlerResolver& Handlers)
{
    constexpr int64_t MaxMilliseconds = std::numeric_limits<uint32_t>::max();
    if (Property == "OnTimer")
        SetOnTimer(Handlers.Resolve<THRTimerEvent>(Value));
    else if (Property == "OnStopTimer")
        SetOnStopTimer(Handlers.Resolve<THRTimerEvent>(Value));
    else if (Property == "Interval")
        SetInterval(static_cast<uint32_t>(LayoutInteger(Value, 0, MaxMilliseconds)));
    else if (Property == "Accuracy")
        SetAccuracy(static_cast<uint32_t>(LayoutInteger(Value, 0, MaxMilliseconds)));
    else if (Property == "Enabled")
        SetEnabled(LayoutBoolean(Value));
    else
        return TComponent::ReadProperty(Property, Value, Handlers);
    return true;
}

void TQxHighResTimer::DoTimer()
{
    if (FOnTimer)
        FOnTimer(this);
}

void TQxHighResTimer::DoStopTimer()
{
    if (FOnStopTimer)
        FOnStopTimer(this);
}

void TQxHighResTimer::UpdateTimer()
{
    if ((ComponentState() & csDesigning) != 0)
        return;
    CancelTimers();
    if (!FEnabled)
        return;
    // Periodic first, then the one-shot, with the same delay and resolution.
    // A timer the system refuses keeps id 0 and simply never ticks.
    const auto Window = reinterpret_cast<DWORD_PTR>(FWindowHandle);
    FPeriodicTimerID = timeSetEvent(FInterval, FAccuracy, PeriodicTimerProc, Window, PeriodicEvent);
    FOneShotTimerID = timeSetEvent(FInterval, FAccuracy, OneShotTimerProc, Window, OneShotEvent);
}

void TQxHighResTimer::CancelTimers()
{
    // An expired one-shot is unknown to the system by now; its refusal is
    // expected and ignored.
    if (FPeriodicTimerID != 0) {
        timeKillEvent(FPeriodicTimerID);
        FPeriodicTimerID = 0;
    }
    if (FOneShotTimerID != 0) {
        timeKillEvent(FOneShotTimerID);
        FOneShotTimerID = 0;
    }
}

void TQxHighResTimer::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_HRTIMER:
        DoTimer();
        Message.Result = 0;
        break;
    case WM_HRSTOPTIMER:
        DoStopTimer();
        Message.Result = 0;
        break;
    default:
        Message.Result = DefWindowProcW(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
        break;
    }
}

void CALLBACK TQxHighResTimer::PeriodicTimerProc(UINT, UINT, DWORD_PTR User, DWORD_PTR, DWORD_PTR)
{
    PostMessageW(reinterpret_cast<HWND>(User), WM_HRTIMER, timeGetTime(), 0);
}

void CALLBACK TQxHighResTimer::OneShotTimerProc(UINT, UINT, DWORD_PTR User, DWORD_PTR, DWORD_PTR)
{
    PostMessageW(reinterpret_cast<HWND>(User), WM_HRSTOPTIMER, timeGetTime(), 0);
}
