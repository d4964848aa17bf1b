/*
 * Tries the mouse events first, then the properties every graphic control reads.
 */
#include "platform/paint_box.h"

bool TPaintBox::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    return ReadMouseEvent(Property, Value, Handlers) || TGraphicControl::ReadProperty(Property, Value, Handlers);
}
