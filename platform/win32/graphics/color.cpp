/*
 * Resolves system colours at each call; a fixed colour is already a COLORREF.
 */
#include "platform/win32/graphics/color.h"

namespace {

constexpr uint32_t SystemColorFlag = 0x80000000;

} // namespace

COLORREF ColorToRGB(TColor Color)
{
    if ((Color & SystemColorFlag) != 0)
        return GetSysColor(static_cast<int>(Color & ~SystemColorFlag));
    return Color;
}
