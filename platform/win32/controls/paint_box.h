// A paint box: an area without a window of its own that shows what its
// owner draws onto it through its canvas, and reports the mouse over it (and
// while it holds the mouse, everywhere).
#pragma once

#include <memory>

#include "platform/win32/control.h"
#include "platform/win32/control_canvas.h"

class TPaintBox : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    // Drawing on it draws on the parent's window, clipped to the paint box.
    TCanvas& Canvas();

    // Shows what was last drawn onto it; a repaint of the parent clears it
    // to the parent's background until the owner draws again.
    void Paint(HDC) override {}

    // OnMouseDown, OnMouseMove, OnMouseUp, and what TControl reads.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};
