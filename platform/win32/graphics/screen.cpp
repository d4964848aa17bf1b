/*
 * Answers the screen's size and resolution from the system through one shared object.
 */
#include "platform/win32/graphics/screen.h"

#include <windows.h>

namespace {

TScreen TheScreen;

}  // namespace

TScreen* const Screen = &TheScreen;

int TScreen::Width() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}

int TScreen::PixelsPerInch() const
{
    // Zero stands for not yet read, so setting 0 makes the next call ask again.
    if (FPixelsPerInch == 0) {
        const HDC DC = GetDC(nullptr);
        FPixelsPerInch = GetDeviceCaps(DC, LOGPIXELSY);
        ReleaseDC(nullptr, DC);
    }
    return FPixelsPerInch;
}
