// The filter's core: a touchscreen's events in, the same events out, each
// touch position corrected, so that a stack without calibration lands on the
// correction's pixel. Plain data and a class over event sequences; the
// standard input and output are the edge's (filter_main.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <linux/input.h>

#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"

struct TFilterSetup {
    // Prepared by the option parser, usable.
    TEckenrichterCorrection FCorrection;
    TScreenSize FScreen;
    // Each family's axes and the shift that makes its readings the
    // correction's raw readings: ABS_X and ABS_Y, and the multi-touch
    // ABS_MT_POSITION_X and _Y, whose ranges may differ.
    TRawReadings FPointer;
    TRawReadings FMultiTouch;
};

// The device reading that the correction puts Reading at: the pixel of its
// raw reading, as the reading there that libinput, uncalibrated, takes to
// that pixel (TDeviceAxis::ReadingAtPixel), within the family's axes.
TEckenrichterPoint CorrectedReading(const TFilterSetup& Setup, const TRawReadings& Family, TEckenrichterPoint Reading);

// The reading at Pixel on the family's axes, the second half of
// CorrectedReading.
TEckenrichterPoint ReadingAtPixel(const TFilterSetup& Setup, const TRawReadings& Family, TEckenrichterPoint Pixel);

// Frames are written whole, at their SYN_REPORT, every event but the
// positions as it came and in its place. A touch (ABS_X and ABS_Y, or a slot
// of protocol B) whose position the frame changes gets both corrected axes
// at its first position event, as the correction's y depends on x; that is,
// once both its axes have had a reading. A frame cut short, by SYN_DROPPED,
// by the end of the input or by growing beyond FrameLimit events, is written
// at once without positions: its readings may lack their other half, and the
// stack holds each touch where it was until the touch's next frame, which
// corrects the readings as the cut frame and the resynchronisation that
// follows SYN_DROPPED (libevdev's) leave them.
class TTouchFilter {
public:
    // Slots 0..SlotCount-1 are corrected; positions in others are held.
    static constexpr int32_t SlotCount = 64;
    // Far beyond a real frame: the kernel's own buffer holds fewer events.
    static constexpr size_t FrameLimit = 4096;

    explicit TTouchFilter(const TFilterSetup& Setup);

    // Takes the next event: the events to write now, those of a frame it
    // ends, else none. They stay valid until the next call.
    std::span<const input_event> Take(const input_event& Event);
    // At the end of the input: what is left of an unfinished frame.
    std::span<const input_event> Finish();

private:
    struct TTouch {
        TEckenrichterPoint FReading{0, 0};
        bool FHasX = false;
        bool FHasY = false;
        // Written in the frame under way.
        bool FWritten = false;
    };
    // The index of ABS_X and ABS_Y among FTouches; slot S is 1 + S.
    static constexpr uint8_t PointerTouch = 0;
    // A position in a slot beyond FTouches, and an event that is none.
    static constexpr uint8_t UntrackedSlot = 0xfe;
    static constexpr uint8_t NoTouch = 0xff;

    // Which touch Event positions, UntrackedSlot or NoTouch; updates the
    // touch's reading.
    uint8_t Position(const input_event& Event);
    void WriteFrame(bool Complete);
    void WriteTouch(uint8_t Index, const timeval& Time);

    TFilterSetup FSetup;
    // The last raw reading corrected and its pixel: a multi-touch device's
    // ABS_X and ABS_Y repeat its first slot's readings in the same frame.
    bool FHasLast = false;
    TEckenrichterPoint FLastRaw{0, 0};
    TEckenrichterPoint FLastPixel{0, 0};
    std::array<TTouch, 1 + SlotCount> FTouches{};
    int32_t FSlot = 0;
    std::vector<input_event> FFrame;
    // For each event of FFrame, the touch it positions, UntrackedSlot or
    // NoTouch.
    std::vector<uint8_t> FFrameTouches;
    std::vector<input_event> FOutput;
};
