// A label: one line of text in its parent's font, drawn over the parent's
// background, with no window of its own. The text is drawn whole even where
// the font is wider than the one the label's stored width was measured with.
#pragma once

#include <string>

#include "platform/win32/control.h"

class TLabel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string Value);

    void Paint(HDC DC) override;
    // The bounds, widened to the text's width.
    TBounds PaintArea() const override;
    // Caption, and what TControl reads.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

private:
    std::string FCaption;
};
