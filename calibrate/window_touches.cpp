#include "calibrate/window_touches.h"

TWindowTouches::TWindowTouches(TCrossDisplay& Window)
    : FWindow(Window), FDevice{"", PixelAxes(Window.Screen()), TTouchProtocol::MultiTouch}
{
}

TSourceStep TWindowTouches::Next(int32_t WaitMilliseconds)
{
    if (FPending.empty()) {
        const std::optional<TPointerEvent> Pointer = FWindow.NextPointer(WaitMilliseconds);
        if (!Pointer)
            return {TSourceStep::Idle, {}, ""};
        // Each of the window's events is a frame of its own.
        for (const TInputEvent& Event : FTouches.Events(*Pointer))
            FPending.push_back(Event);
        FPending.push_back(TPixelTouches::FrameEnd());
    }
    const TInputEvent Event = FPending.front();
    FPending.pop_front();
    return {TSourceStep::Event, Event, ""};
}

bool TWindowTouches::RecordTo(const std::string&, std::string& Error)
{
    Error = "--record: the window's touches are no device's events";
    return false;
}
