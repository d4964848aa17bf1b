#include "calibrate/taps/pixel_touches.h"

TDeviceAxes PixelAxes(TScreenSize Screen)
{
    return {{0, Screen.FWidth - 1}, {0, Screen.FHeight - 1}};
}

std::vector<TInputEvent> TPixelTouches::Events(const TPointerEvent& Event)
{
    using namespace InputCodes;
    const auto Known = FSlots.find(Event.FPointer);
    if (Known == FSlots.end() && Event.FAction != TPointerAction::Down)
        return {};
    std::vector<TInputEvent> Events;
    if (Known == FSlots.end()) {
        int32_t Slot = 0;
        for (bool Taken = true; Taken; Slot += Taken) {
            Taken = false;
            for (const auto& [Pointer, Used] : FSlots)
                Taken = Taken || Used == Slot;
        }
        FSlots[Event.FPointer] = Slot;
        Events.push_back({EvAbs, AbsMtSlot, Slot});
        Events.push_back({EvAbs, AbsMtTrackingId, FNextTrackingId});
        // Tracking ids count up and wrap before they turn negative, which
        // would mean a finger lifted.
        FNextTrackingId = FNextTrackingId == INT32_MAX ? 0 : FNextTrackingId + 1;
    } else {
        Events.push_back({EvAbs, AbsMtSlot, Known->second});
    }
    if (Event.FAction == TPointerAction::Up) {
        Events.push_back({EvAbs, AbsMtTrackingId, -1});
        FSlots.erase(Event.FPointer);
        return Events;
    }
    Events.push_back({EvAbs, AbsMtPositionX, Event.FPixel.X});
    Events.push_back({EvAbs, AbsMtPositionY, Event.FPixel.Y});
    return Events;
}
