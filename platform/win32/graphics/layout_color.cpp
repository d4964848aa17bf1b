/*
 * Turns a layout value into a colour: an integer passes a range check, an identifier is looked up
 * in a fixed table of names.
 */
#include "platform/win32/graphics/layout_color.h"

#include <string_view>

namespace {

struct TNamedColor {
    std::string_view Name;
    TColor Color;
};

constexpr TNamedColor NamedColors[] = {
    {"clBlack", clBlack},         {"clRed", clRed},
    {"clYellow", clYellow},       {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},     {"clInactiveCaption", clInactiveCaption},
    {"clWindowText", clWindowText},
};

}  // namespace

TColor LayoutColor(const TLayoutValue& Value)
{
    if (Value.Kind == TLayoutValue::vkInteger)
        return static_cast<TColor>(LayoutInteger(Value, 0, 0xFFFFFF));
    const std::string& Name = LayoutIdentifier(Value);
    for (const TNamedColor& Named : NamedColors) {
        // The comparison is exact and case-sensitive: clred does not match clRed and ends in the
        // throw.
        if (Named.Name == Name)
            return Named.Color;
    }
    throw ELayoutError("unknown colour " + Name);
}
