// The font of a form, which its controls draw their text with: a face name,
// a height in pixels (negative: the character height without the internal
// leading), a character set and a style. The font handle is made on first
// use after a change and owned here.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/layout_binding.h"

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

    HFONT Handle();

    // Name, Height, Charset, Style: the part after "Font." in a layout.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value);

private:
    struct TDeleteFont {
        void operator()(HFONT Font) const { DeleteObject(Font); }
    };

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    int FCharset = DEFAULT_CHARSET;
    TFontStyles FStyle = 0;
    std::unique_ptr<std::remove_pointer_t<HFONT>, TDeleteFont> FHandle;
};
