// Drawing restricted to a set of boxes for the length of a scope.
#pragma once

#include <windows.h>

#include <span>

#include "platform/win32/graphics/gdi_object.h"

// Clips a DC's drawing to the union of Boxes (device coordinates), within
// whatever clipping the DC has already, and gives the DC its own clipping
// back when it ends. No box: nothing is drawn.
class TClipScope {
public:
    TClipScope(HDC DC, std::span<const RECT> Boxes);
    ~TClipScope();

    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    HDC FDC;
    // The DC's clipping before the scope; none when it had none.
    TRegionObject FPrevious;
};
