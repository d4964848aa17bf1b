/*
 * Draws the system's etched edge at the control's own size. A new shape, whether from code or from
 * a layout, goes through SetShape, which also asks for a repaint.
 */
#include "platform/win32/controls/bevel.h"

void TBevel::SetShape(TBevelShape Value)
{
    FShape = Value;
    Invalidate();
}

void TBevel::Paint(HDC DC)
{
    RECT Area{0, 0, Width(), Height()};
    DrawEdge(DC, &Area, EDGE_ETCHED, FShape == bsTopLine ? BF_TOP : BF_RECT);
}

bool TBevel::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    // An unknown shape throws, while an unknown property name is left to the base class.
    if (Property == "Shape") {
        const std::string& Shape = LayoutIdentifier(Value);
        if (Shape == "bsBox")
            SetShape(bsBox);
        else if (Shape == "bsTopLine")
            SetShape(bsTopLine);
        else
            throw ELayoutError("unknown bevel shape " + Shape);
        return true;
    }
    return TGraphicControl::ReadProperty(Property, Value, Handlers);
}
