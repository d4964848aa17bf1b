// A bevel: an etched frame (bsBox) or a single etched line along its top
// edge (bsTopLine), with no window of its own.
#pragma once

#include "platform/win32/control.h"

enum TBevelShape { bsBox, bsTopLine };

class TBevel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);

    void Paint(HDC DC) override;
    // Shape, and what TControl reads.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

private:
    TBevelShape FShape = bsBox;
};
