// The font of a form, which its controls draw their text with: a face name,
// a height in pixels (negative: the character height without the internal
// leading), a character set, a style and a colour. The font handle is made
// on first use after a change and owned here.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win32/graphics/color.h"
#include "platform/win32/graphics/gdi_object.h"
#include "platform/core/layout_binding.h"

enum TFontStyle : unsigned {
    fsBold = 1 << 0,
    fsItalic = 1 << 1,
    fsUnderline = 1 << 2,
    fsStrikeOut = 1 << 3,
};
using TFontStyles = unsigned;

class TControlFont {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Charset() const { return FCharset; }
    void SetCharset(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }

    HFONT Handle() const;

    // Name, Height, Charset, Style, Color: the part after "Font." in a layout.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value);

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    int FCharset = DEFAULT_CHARSET;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    mutable TFontObject FHandle;
};
