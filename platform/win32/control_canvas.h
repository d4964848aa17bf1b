// The canvas of a windowless control: the device context of its parent's
// window, with the origin at the control's top left and drawing clipped to
// the control's bounds. A window's device context is a shared resource and
// is not kept: the canvas takes one when drawing starts, and the
// application's message loop gives all back after each message
// (FreeDeviceContexts).
#pragma once

#include <windows.h>

#include "platform/win32/graphics/canvas.h"

class TControl;

class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl& AControl) : FControl(AControl) {}
    ~TControlCanvas() override;

    // Gives the device context back; the next drawing call takes a new one.
    void FreeHandle();

protected:
    // Throws std::logic_error for a control without a parent to draw on.
    void CreateHandle() override;

private:
    TControl& FControl;
    HWND FWindow = nullptr;
    HDC FDC = nullptr;
};

// Gives back the device contexts that control canvases hold.
void FreeDeviceContexts();
