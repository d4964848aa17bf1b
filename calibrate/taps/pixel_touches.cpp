/*
 * Turns pointer events into queued evdev multi-touch events. FSlots remembers which slot each
 * finger holds from its Down to its Up, and Next hands the queue out in the order it was filled.
 */
#include "calibrate/taps/pixel_touches.h"

TDeviceAxes PixelAxes(TScreenSize Screen)
{
    return {{0, Screen.FWidth - 1}, {0, Screen.FHeight - 1}};
}

void TPixelTouches::Take(const TPointerEvent& Event)
{
    using namespace InputCodes;
    const auto Known = FSlots.find(Event.FPointer);
    if (Known == FSlots.end() && Event.FAction != TPointerAction::Down)
        return;
    if (Known == FSlots.end()) {
        int32_t Slot = 0;
        // Tries slots upward until a pass finds no finger using the slot: with 0 and 2 in use, the
        // first pass moves Slot to 1, and the second adds nothing and stops there.
        for (bool Taken = true; Taken; Slot += Taken) {
            Taken = false;
            for (const auto& [Pointer, Used] : FSlots)
                Taken = Taken || Used == Slot;
        }
        FSlots[Event.FPointer] = Slot;
        FWaiting.push_back({EvAbs, AbsMtSlot, Slot});
        FWaiting.push_back({EvAbs, AbsMtTrackingId, FNextTrackingId});
        // Tracking ids count up and wrap before they turn negative, which
        // would mean a finger lifted.
        FNextTrackingId = FNextTrackingId == INT32_MAX ? 0 : FNextTrackingId + 1;
    } else {
        FWaiting.push_back({EvAbs, AbsMtSlot, Known->second});
    }
    if (Event.FAction == TPointerAction::Up) {
        FWaiting.push_back({EvAbs, AbsMtTrackingId, -1});
        FSlots.erase(Event.FPointer);
        return;
    }
    FWaiting.push_back({EvAbs, AbsMtPositionX, Event.FPixel.X});
    FWaiting.push_back({EvAbs, AbsMtPositionY, Event.FPixel.Y});
}

std::optional<TInputEvent> TPixelTouches::Next()
{
    if (FWaiting.empty())
        return std::nullopt;
    const TInputEvent Event = FWaiting.front();
    FWaiting.pop_front();
    return Event;
}
