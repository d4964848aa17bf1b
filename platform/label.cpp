/*
 * A caption drawn as one line of text in the parent's font. Setting it, from code or from a
 * layout, also requests a repaint.
 */
#include "platform/label.h"

#include "platform/wide_string.h"
#include "platform/win_control.h"

void TLabel::SetCaption(std::string Value)
{
    FCaption = std::move(Value);
    Invalidate();
}

void TLabel::Paint(HDC DC)
{
    const std::wstring Text = WideFromUtf8(FCaption);
    RECT Area{0, 0, Width(), Height()};
    // Painting needs a parent, since the font is taken from it unchecked.
    const HGDIOBJ Previous = SelectObject(DC, Parent()->FontHandle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), &Area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // Leaves the DC with the font it came with.
    SelectObject(DC, Previous);
}

bool TLabel::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    if (Property == "Caption") {
        SetCaption(LayoutString(Value));
        return true;
    }
    return TGraphicControl::ReadProperty(Property, Value, Handlers);
}
