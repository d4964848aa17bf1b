/*
 * The canvas is made on first use and then kept; mouse events are tried before the base class's
 * properties.
 */
#include "platform/win32/controls/paint_box.h"

TCanvas& TPaintBox::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TControlCanvas>(*this);
    return *FCanvas;
}

bool TPaintBox::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    return ReadMouseEvent(Property, Value, Handlers) || TGraphicControl::ReadProperty(Property, Value, Handlers);
}
