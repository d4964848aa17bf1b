// Touches from a stream of evdev events: the samples of one finger from
// down to up, and the tap they make, or why they make none.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "calibrate/taps/input_codes.h"
#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"

// Single touch: ABS_X, ABS_Y and BTN_TOUCH. Multi-touch protocol B: slots
// with tracking ids, of which the first finger counts.
enum class TTouchProtocol { SingleTouch, MultiTouch };

enum class TTouchFault {
    None,
    // The samples spread over more than 2 % of an axis's range.
    Drag,
    // Another finger touched before every finger was lifted.
    SecondFinger,
    // The kernel dropped events during the touch (SYN_DROPPED).
    EventsLost,
    // No frame of the touch held a position on both axes.
    NoPosition,
};

struct TTouch {
    TTouchFault FFault;
    // The median of the samples per axis, the lower middle one of an even
    // count, in device readings; (0, 0) without samples.
    TEckenrichterPoint FTap;
    // The samples' smallest and largest reading per axis.
    TEckenrichterPoint FLow;
    TEckenrichterPoint FHigh;
    size_t FSamples;
};

class TTapReader {
public:
    TTapReader(const TDeviceAxes& Axes, TTouchProtocol Protocol);

    // The touch that Event ends, once every finger is lifted. A sample is
    // the first finger's position at the end of a frame (SYN_REPORT).
    std::optional<TTouch> Take(const TInputEvent& Event);

private:
    struct TPosition {
        std::optional<int32_t> FX;
        std::optional<int32_t> FY;
    };
    struct TSlot {
        TPosition FPosition;
        // The tracking id while a finger lies in the slot.
        std::optional<int32_t> FTrackingId;
        // Whether the finger in the slot took part in the current touch.
        bool FCounted = false;
    };

    std::optional<TTouch> EndFrame();
    void TakeAbsolute(uint16_t Code, int32_t Value);
    void AddSample(const TPosition& Position);
    TTouch Finish();

    TDeviceAxes FAxes;
    TTouchProtocol FProtocol;
    // Single touch.
    TPosition FPosition;
    bool FButtonDown = false;
    // Multi-touch; any slot number the device sends, even one beyond its
    // range.
    std::map<int32_t, TSlot> FSlots;
    int32_t FSlot = 0;
    // The touch under way, from the first finger down to the last up.
    bool FTouching = false;
    std::optional<int32_t> FFirstSlot;
    std::optional<int32_t> FFirstTrackingId;
    TTouchFault FFault = TTouchFault::None;
    std::vector<int32_t> FSamplesX;
    std::vector<int32_t> FSamplesY;
};
