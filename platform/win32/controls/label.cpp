/*
 * Measures and draws one line of text in the parent's font and colour. Paint takes its width from
 * PaintArea, and both use TextFormat, so the measured and the drawn text agree.
 */
#include "platform/win32/controls/label.h"

#include "platform/win32/graphics/wide_string.h"
#include "platform/win32/win_control.h"

void TLabel::SetCaption(std::string Value)
{
    FCaption = std::move(Value);
    Invalidate();
}

namespace {

constexpr UINT TextFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

void TLabel::Paint(HDC DC)
{
    const std::wstring Text = WideFromUtf8(FCaption);
    // DrawTextW clips to this rectangle: a text 120 pixels wide in a label of 100 gets 120 here
    // and is not cut off.
    RECT Area{0, 0, PaintArea().Width, Height()};
    const TControlFont& Font = Parent()->Font();
    const HGDIOBJ Previous = SelectObject(DC, Font.Handle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, ColorToRGB(Font.Color()));
    DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), &Area, TextFormat);
    SelectObject(DC, Previous);
}

TBounds TLabel::PaintArea() const
{
    TBounds Area = Bounds();
    // Without a parent there is no font to measure with.
    if (Parent() == nullptr || FCaption.empty())
        return Area;
    const std::wstring Text = WideFromUtf8(FCaption);
    RECT Extent{0, 0, 0, 0};
    const HDC DC = GetDC(nullptr);
    const HGDIOBJ Previous = SelectObject(DC, Parent()->Font().Handle());
    // DT_CALCRECT writes the text's size into Extent and draws nothing.
    DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), &Extent, TextFormat | DT_CALCRECT);
    SelectObject(DC, Previous);
    ReleaseDC(nullptr, DC);
    if (Extent.right > Area.Width)
        Area.Width = Extent.right;
    return Area;
}

bool TLabel::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    if (Property == "Caption") {
        SetCaption(LayoutString(Value));
        return true;
    }
    return TGraphicControl::ReadProperty(Property, Value, Handlers);
}
