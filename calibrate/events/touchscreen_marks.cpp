/*
 * Turns udev's marks into yes, no or no answer; only no answer lets Direct decide.
 */
#include "calibrate/events/touchscreen_marks.h"

std::optional<bool> UdevSaysTouchscreen(const std::optional<TUdevMarks>& Marks)
{
    if (!Marks)
        return std::nullopt;
    return Marks->FInput && Marks->FTouchscreen && !Marks->FTouchpad;
}

bool IsTouchscreen(const std::optional<TUdevMarks>& Marks, bool Direct)
{
    return UdevSaysTouchscreen(Marks).value_or(Direct);
}
