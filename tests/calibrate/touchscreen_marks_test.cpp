// What the calibrator takes for a touchscreen: udev's marks where udev holds
// an entry for the device, as libinput reads them, and INPUT_PROP_DIRECT
// only where it holds none.
#include <gtest/gtest.h>

#include "calibrate/events/touchscreen_marks.h"

namespace {

TEST(TouchscreenMarks, UdevsMarksDecideWhereUdevHoldsAnEntryAndTheDirectPropertyOnlyWhereNot)
{
    struct Case {
        const char* FWhat;
        std::optional<TUdevMarks> FMarks;
        bool FTouchscreen;
    };
    const Case Cases[] = {
        {"a touchscreen", TUdevMarks{true, true, false}, true},
        {"a touchpad", TUdevMarks{true, false, true}, false},
        // libinput drives a device marked both as a touchpad.
        {"a touchpad also marked a touchscreen", TUdevMarks{true, true, true}, false},
        // libinput leaves out what udev does not mark an input device.
        {"a touchscreen without ID_INPUT", TUdevMarks{false, true, false}, false},
        // A keyboard, or a tablet's pen, which sets INPUT_PROP_DIRECT too.
        {"a device of another kind", TUdevMarks{true, false, false}, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.FWhat);
        EXPECT_EQ(UdevSaysTouchscreen(C.FMarks), C.FTouchscreen);
        // Older resistive drivers set no INPUT_PROP_DIRECT: udev's answer
        // stands either way.
        EXPECT_EQ(IsTouchscreen(C.FMarks, true), C.FTouchscreen);
        EXPECT_EQ(IsTouchscreen(C.FMarks, false), C.FTouchscreen);
    }
    // No entry: no udev running, or not yet. The device's own property
    // answers.
    EXPECT_EQ(UdevSaysTouchscreen(std::nullopt), std::nullopt);
    EXPECT_TRUE(IsTouchscreen(std::nullopt, true));
    EXPECT_FALSE(IsTouchscreen(std::nullopt, false));
}

}  // namespace
