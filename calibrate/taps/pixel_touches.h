// Touches that arrive as positions on the screen (a window's touches and
// clicks, libinput's touches) as the events of a multi-touch device whose
// axes are the screen's pixels, so that the one tap reader judges them as it
// judges a device's: its median, its drag limit (2 % of the screen), its
// second finger.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "calibrate/taps/input_codes.h"
#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"

enum class TPointerAction { Down, Move, Up };

struct TPointerEvent {
    TPointerAction FAction;
    // The finger, as its source numbers them; a mouse is a pointer of its
    // own.
    int64_t FPointer;
    // Where it is, in pixels of the screen.
    TEckenrichterPoint FPixel;
};

// 0..Width-1 and 0..Height-1.
TDeviceAxes PixelAxes(TScreenSize Screen);

// The events made of the touches taken, waiting to be read, oldest first.
class TPixelTouches {
public:
    // Event in protocol B: each finger in the lowest free slot, with a
    // tracking id of its own; a finger that comes down again while down
    // moves, one that lifts without being down sends nothing. Ends no frame.
    void Take(const TPointerEvent& Event);
    // The frame's end, after which the reader takes a sample.
    void EndFrame() { FWaiting.push_back({InputCodes::EvSyn, InputCodes::SynReport, 0}); }
    // The kernel's word that events were lost: the touch under way is
    // refused.
    void LoseEvents() { FWaiting.push_back({InputCodes::EvSyn, InputCodes::SynDropped, 0}); }

    bool Waiting() const { return !FWaiting.empty(); }
    // The oldest event waiting; none when none waits.
    std::optional<TInputEvent> Next();

private:
    // The slot of each finger down.
    std::map<int64_t, int32_t> FSlots;
    int32_t FNextTrackingId = 0;
    std::deque<TInputEvent> FWaiting;
};
