/*
 * Turns layout properties into font settings and makes the GDI font from them on demand.
 * ReadProperty checks a value and passes it to a setter; setting the name, height, character set
 * or style drops the cached font, and the next Handle call makes another. Colour is not part of a
 * GDI font, so changing it keeps the handle.
 */
#include "platform/win32/graphics/control_font.h"

#include "platform/win32/graphics/layout_color.h"
#include "platform/win32/graphics/wide_string.h"

namespace {

struct TNamedValue {
    std::string_view Name;
    unsigned Value;
};

constexpr TNamedValue Charsets[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},         {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET},     {"OEM_CHARSET", OEM_CHARSET},
    {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET}, {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
    {"GREEK_CHARSET", GREEK_CHARSET},       {"TURKISH_CHARSET", TURKISH_CHARSET},
    {"BALTIC_CHARSET", BALTIC_CHARSET},
};

constexpr TNamedValue Styles[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};

// The match is exact, case included; What only words the error for a name that is not in the
// table.
template <size_t N>
unsigned ValueNamed(const TNamedValue (&Table)[N], const std::string& Name, const char* What)
{
    for (const TNamedValue& Entry : Table) {
        if (Entry.Name == Name)
            return Entry.Value;
    }
    throw ELayoutError("unknown " + std::string(What) + " " + Name);
}

}  // namespace

void TControlFont::SetName(std::string Value)
{
    FName = std::move(Value);
    FHandle.Reset();
}

void TControlFont::SetHeight(int Value)
{
    FHeight = Value;
    FHandle.Reset();
}

void TControlFont::SetCharset(int Value)
{
    FCharset = Value;
    FHandle.Reset();
}

void TControlFont::SetStyle(TFontStyles Value)
{
    FStyle = Value;
    FHandle.Reset();
}

// The handle stays owned here and is deleted by those setters even when the value is the same, so
// callers deselect it before a change and ask again afterwards.
HFONT TControlFont::Handle() const
{
    if (!FHandle) {
        const std::wstring Face = WideFromUtf8(FName);
        FHandle = TFontObject(CreateFontW(FHeight, 0, 0, 0, (FStyle & fsBold) ? FW_BOLD : FW_NORMAL,
                                  (FStyle & fsItalic) != 0, (FStyle & fsUnderline) != 0,
                                  (FStyle & fsStrikeOut) != 0, static_cast<BYTE>(FCharset), OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Face.c_str()));
    }
    return FHandle.Handle();
}

bool TControlFont::ReadProperty(std::string_view Property, const TLayoutValue& Value)
{
    if (Property == "Name") {
        const std::string& Name = LayoutString(Value);
        // LF_FACESIZE includes the terminating null, and the length counts wide characters, not
        // UTF-8 bytes.
        if (Name.empty() || WideFromUtf8(Name).size() >= LF_FACESIZE)
            throw ELayoutError("a font name has 1 to 31 characters");
        SetName(Name);
    } else if (Property == "Height") {
        SetHeight(static_cast<int>(LayoutInteger(Value, -1000, 1000)));
    } else if (Property == "Charset") {
        SetCharset(static_cast<int>(ValueNamed(Charsets, LayoutIdentifier(Value), "character set")));
    } else if (Property == "Style") {
        TFontStyles Style = 0;
        // Members combine as bits: fsBold and fsUnderline give 1 | 4 = 5. An unknown member throws
        // before SetStyle, so the old style stays.
        for (const std::string& Member : LayoutSet(Value))
            Style |= ValueNamed(Styles, Member, "font style");
        SetStyle(Style);
    } else if (Property == "Color") {
        SetColor(LayoutColor(Value));
    } else {
        return false;
    }
    return true;
}
