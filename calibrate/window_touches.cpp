/*
 * Feeds the window's pointer events through FTouches and hands them out one at a time as source
 * steps.
 */
#include "calibrate/window_touches.h"

TWindowTouches::TWindowTouches(TCrossDisplay& Window)
    : FWindow(Window), FDevice{"", PixelAxes(Window.Screen()), TTouchProtocol::MultiTouch}
{
}

TSourceStep TWindowTouches::Next(int32_t WaitMilliseconds)
{
    // Events already waiting go out first; the window is asked, and the wait spent, only when none
    // are left.
    if (!FTouches.Waiting()) {
        const std::optional<TPointerEvent> Pointer = FWindow.NextPointer(WaitMilliseconds);
        if (!Pointer)
            return {TSourceStep::Idle, {}, ""};
        // Each of the window's events is a frame of its own.
        FTouches.Take(*Pointer);
        FTouches.EndFrame();
    }
    return {TSourceStep::Event, *FTouches.Next(), ""};
}

bool TWindowTouches::RecordTo(const std::string&, std::string& Error)
{
    Error = "--record: the window's touches are no device's events";
    return false;
}
