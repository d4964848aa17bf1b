/*
 * Parses the text form of a layout into a tree of objects with their properties and children.
 * TLexer cuts the text into tokens and counts lines; TParser reads them by recursive descent, with
 * FToken holding the first token not yet consumed. The methods that read a construct start on its
 * first token and leave FToken just past its last. Text that breaks the grammar or a limit throws
 * an ELayoutError, so the caller gets a whole tree or none.
 */
#include "platform/core/layout/layout_reader.h"

#include <cstdint>
#include <iterator>
#include <limits>

namespace {

enum TTokenKind { tkEnd, tkName, tkInteger, tkString, tkSymbol };

struct TToken {
    TTokenKind Kind = tkEnd;
    std::string Text;  // name, decoded string, or the symbol's character
    int64_t Integer = 0;
    int Line = 1;
};

bool IsNameStart(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// A dot counts as part of a name so that a path such as Font.Height is one token; the parser
// refuses dots where only a plain name may stand.
bool IsNamePart(char C)
{
    return IsNameStart(C) || IsDigit(C) || C == '.';
}

// A property's name, or the path to a part of one: names joined by single
// dots, such as "Font.Height".
bool IsPropertyPath(std::string_view Text)
{
    // True where a part must begin: at the start and after each dot. Font..Height and Font.1 fail
    // in the loop, while a trailing dot and an empty text fail at the return.
    bool AtPartStart = true;
    for (const char C : Text) {
        if (C == '.') {
            if (AtPartStart)
                return false;
            AtPartStart = true;
        } else {
            if (AtPartStart && !IsNameStart(C))
                return false;
            AtPartStart = false;
        }
    }
    return !AtPartStart;
}

// Code 233 (0xE9) becomes the bytes C3 A9. The caller has already refused zero, surrogates and
// anything above 0x10FFFF.
void AppendUtf8(std::string& Out, uint32_t Code)
{
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

// Whether Text is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool IsUtf8(std::string_view Text)
{
    size_t I = 0;
    while (I < Text.size()) {
        const auto Lead = static_cast<unsigned char>(Text[I]);
        int Length;
        uint32_t Code;
        if (Lead < 0x80) {
            ++I;
            continue;
        } else if (Lead >= 0xC2 && Lead <= 0xDF) {
            Length = 2;
            Code = Lead & 0x1F;
        } else if (Lead >= 0xE0 && Lead <= 0xEF) {
            Length = 3;
            Code = Lead & 0x0F;
        } else if (Lead >= 0xF0 && Lead <= 0xF4) {
            Length = 4;
            Code = Lead & 0x07;
        } else {
            // Reached by continuation bytes without a lead, by C0 and C1, which could only begin
            // overlong forms, and by F5 upwards, which would exceed U+10FFFF.
            return false;
        }
        if (I + Length > Text.size())
            return false;
        for (int K = 1; K < Length; ++K) {
            const auto Next = static_cast<unsigned char>(Text[I + K]);
            if ((Next & 0xC0) != 0x80)
                return false;
            Code = (Code << 6) | (Next & 0x3F);
        }
        // The decoded value reveals what the lead byte alone does not: E0 80 80 decodes to 0,
        // below 0x800 and so overlong, and ED A0 80 decodes to 0xD800, a surrogate.
        if ((Length == 3 && Code < 0x800) || (Length == 4 && Code < 0x10000) || Code > 0x10FFFF ||
            (Code >= 0xD800 && Code <= 0xDFFF))
            return false;
        I += Length;
    }
    return true;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

class TLexer {
public:
    explicit TLexer(std::string_view Text) : FText(Text)
    {
        if (FText.starts_with(ByteOrderMark))
            FPos = ByteOrderMark.size();
    }

    TToken Next()
    {
        SkipSpace();
        TToken Token;
        // Taken after the space is skipped, so the token carries the line it starts on. At the end
        // of the text the default kind, tkEnd, is returned, on repeated calls too.
        Token.Line = FLine;
        if (FPos >= FText.size())
            return Token;
        const char C = FText[FPos];
        if (IsNameStart(C)) {
            const size_t Start = FPos;
            while (FPos < FText.size() && IsNamePart(FText[FPos]))
                ++FPos;
            Token.Kind = tkName;
            Token.Text = FText.substr(Start, FPos - Start);
        } else if (IsDigit(C) || (C == '-' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) {
            Token.Kind = tkInteger;
            Token.Integer = ReadInteger();
        } else if (C == '\'' || C == '#') {
            Token.Kind = tkString;
            Token.Text = ReadString();
        } else {
            Token.Kind = tkSymbol;
            Token.Text = std::string(1, C);
            ++FPos;
        }
        return Token;
    }

    [[noreturn]] void Fail(const std::string& What) const { Fail(FLine, What); }

    [[noreturn]] static void Fail(int Line, const std::string& What)
    {
        throw ELayoutError("layout line " + std::to_string(Line) + ": " + What);
    }

private:
    // CR LF ends a line at its LF.
    bool AtLineEnd() const
    {
        // FPos must be inside the text. A lone CR ends a line, but the CR of a CR LF does not, so
        // the pair counts once.
        const char C = FText[FPos];
        return C == '\n' || (C == '\r' && (FPos + 1 == FText.size() || FText[FPos + 1] != '\n'));
    }

    void SkipSpace()
    {
        while (FPos < FText.size()) {
            const char C = FText[FPos];
            if (AtLineEnd())
                ++FLine;
            else if (C != ' ' && C != '\t' && C != '\r')
                return;
            ++FPos;
        }
    }

    int64_t ReadInteger()
    {
        const bool Negative = FText[FPos] == '-';
        if (Negative)
            ++FPos;
        // Accumulated as a negative number, so that the lowest value fits.
        int64_t Value = 0;
        while (FPos < FText.size() && IsDigit(FText[FPos])) {
            const int Digit = FText[FPos] - '0';
            // The test comes before the multiplication, which could overflow. With Value at
            // -922337203685477580, the bound for digit 8 is that same number, so the lowest
            // int64_t can be reached; for digit 9 the bound is -922337203685477579 and the integer
            // is refused.
            if (Value < (std::numeric_limits<int64_t>::min() + Digit) / 10)
                Fail("integer out of range");
            Value = Value * 10 - Digit;
            ++FPos;
        }
        // Without this, 12px would be read as the integer 12 followed by a name, and 1.5 as 1
        // followed by a stray dot.
        if (FPos < FText.size() && IsNamePart(FText[FPos]))
            Fail("malformed integer");
        if (Negative)
            return Value;
        // The lowest value has no positive counterpart, so negating it would overflow.
        if (Value == std::numeric_limits<int64_t>::min())
            Fail("integer out of range");
        return -Value;
    }

    // Quoted runs and #codes that follow each other without a space.
    std::string ReadString()
    {
        std::string Value;
        // 'a'#10'b' is thus one token with a text of three characters.
        while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            if (FText[FPos] == '#')
                ReadCharacterCode(Value);
            else
                ReadQuoted(Value);
        }
        return Value;
    }

    void ReadQuoted(std::string& Value)
    {
        ++FPos;
        std::string Run;
        for (;;) {
            // A quoted run cannot cross a line end, so FLine needs no counting inside strings.
            if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                Fail("unterminated string");
            if (FText[FPos] == '\0')
                FailNotACharacter(0);
            if (FText[FPos] == '\'') {
                // Two quotes in a row stand for one: 'don''t' gives don't.
                if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                    Run += '\'';
                    FPos += 2;
                    continue;
                }
                ++FPos;
                break;
            }
            Run += FText[FPos++];
        }
        // Each run is checked alone, so the bytes of one character cannot be split between two
        // runs.
        if (!IsUtf8(Run))
            Fail("string is not UTF-8");
        Value += Run;
    }

    void ReadCharacterCode(std::string& Value)
    {
        ++FPos;
        if (FPos >= FText.size() || !IsDigit(FText[FPos]))
            Fail("expected a character code after #");
        uint32_t Code = 0;
        while (FPos < FText.size() && IsDigit(FText[FPos])) {
            Code = Code * 10 + static_cast<uint32_t>(FText[FPos] - '0');
            // Checked after every digit, so Code never grows past 0x10FFFF * 10 + 9 and cannot
            // wrap, however long the number is.
            if (Code > 0x10FFFF)
                Fail("character code out of range");
            ++FPos;
        }
        if (Code == 0 || (Code >= 0xD800 && Code <= 0xDFFF))
            FailNotACharacter(Code);
        AppendUtf8(Value, Code);
    }

    // Surrogates, and NUL, whether written as #0 or as it is: it would cut
    // the text short on its way to Windows.
    [[noreturn]] void FailNotACharacter(uint32_t Code) const
    {
        Fail("character code " + std::to_string(Code) + " is not a character");
    }

    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
};

class TParser {
public:
    explicit TParser(std::string_view Text) : FLexer(Text) { Advance(); }

    TLayoutObject ReadRoot()
    {
        TLayoutObject Root = ReadObject(1);
        // Only space may follow the root's end, so a second root object is refused.
        if (FToken.Kind != tkEnd)
            Fail("text after the end of the layout");
        return Root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    [[noreturn]] void Fail(const std::string& What) const { TLexer::Fail(FToken.Line, What); }

    bool AtName(std::string_view Name) const { return FToken.Kind == tkName && FToken.Text == Name; }
    bool AtSymbol(char Symbol) const { return FToken.Kind == tkSymbol && FToken.Text[0] == Symbol; }

    void ExpectSymbol(char Symbol, const std::string& Where)
    {
        if (!AtSymbol(Symbol))
            Fail(std::string("expected '") + Symbol + "' " + Where);
        Advance();
    }

    // A component's or a class's name: no dots.
    std::string ReadPlainName(const char* What)
    {
        if (FToken.Kind != tkName || FToken.Text.find('.') != std::string::npos)
            Fail(std::string("expected ") + What);
        std::string Name = FToken.Text;
        Advance();
        return Name;
    }

    TLayoutObject ReadObject(int Depth)
    {
        if (!AtName("object"))
            Fail("expected 'object'");
        // Checked before the recursion goes deeper, so the text cannot drive it past this limit.
        if (Depth > MaxLayoutDepth)
            Fail("objects nested more than " + std::to_string(MaxLayoutDepth) + " deep");
        if (++FObjectCount > MaxLayoutObjects)
            Fail("more than " + std::to_string(MaxLayoutObjects) + " objects");
        TLayoutObject Object;
        Object.Line = FToken.Line;
        Advance();
        Object.Name = ReadPlainName("the component's name");
        ExpectSymbol(':', "after the component's name");
        Object.ClassName = ReadPlainName("the component's class");
        // Properties and child objects may alternate in the text; each list keeps its own order,
        // but how the two were interleaved is lost.
        for (;;) {
            if (AtName("end")) {
                Advance();
                return Object;
            }
            if (AtName("object")) {
                Object.Children.push_back(ReadObject(Depth + 1));
                continue;
            }
            if (FToken.Kind != tkName)
                Fail("expected a property, 'object' or 'end' in " + Object.Name);
            if (!IsPropertyPath(FToken.Text))
                Fail("malformed property name " + FToken.Text);
            TLayoutProperty Property;
            Property.Name = FToken.Text;
            // Taken before the value is read, so a later complaint about the property gives the
            // line its name stands on.
            Property.Line = FToken.Line;
            Advance();
            ExpectSymbol('=', "after " + Property.Name);
            Property.Value = ReadValue();
            Object.Properties.push_back(std::move(Property));
        }
    }

    TLayoutValue ReadValue()
    {
        TLayoutValue Value;
        switch (FToken.Kind) {
        case tkInteger:
            Value.Kind = TLayoutValue::vkInteger;
            Value.Integer = FToken.Integer;
            Advance();
            return Value;
        case tkName:
            if (FToken.Text == "True" || FToken.Text == "False") {
                Value.Kind = TLayoutValue::vkBoolean;
                Value.Boolean = FToken.Text == "True";
            } else {
                // An end or object here means that the value is missing. Taken as an identifier,
                // it would swallow the word that closes this object or opens the next, and the
                // error would show up somewhere else.
                if (FToken.Text.find('.') != std::string::npos || FToken.Text == "end" || FToken.Text == "object")
                    Fail("expected a value, found " + FToken.Text);
                Value.Kind = TLayoutValue::vkIdentifier;
                Value.Text = FToken.Text;
            }
            Advance();
            return Value;
        case tkString:
            Value.Kind = TLayoutValue::vkString;
            Value.Text = ReadJoinedString();
            return Value;
        case tkSymbol:
            if (AtSymbol('['))
                return ReadSet();
            if (AtSymbol('('))
                return ReadStringList();
            break;
        case tkEnd:
            break;
        }
        Fail("expected a value");
    }

    std::string ReadJoinedString()
    {
        std::string Text = FToken.Text;
        Advance();
        // 'a' + 'b' gives the one string ab, and the parts may stand on different lines.
        while (AtSymbol('+')) {
            Advance();
            if (FToken.Kind != tkString)
                Fail("expected a string after '+'");
            Text += FToken.Text;
            Advance();
        }
        return Text;
    }

    TLayoutValue ReadSet()
    {
        TLayoutValue Value;
        Value.Kind = TLayoutValue::vkSet;
        Advance();
        if (AtSymbol(']')) {
            Advance();
            return Value;
        }
        for (;;) {
            // A member must follow each comma, so [a,] is refused, while [] was accepted above.
            // Duplicates are kept.
            Value.Items.push_back(ReadPlainName("a set member"));
            if (AtSymbol(']')) {
                Advance();
                return Value;
            }
            ExpectSymbol(',', "or ']' in a set");
        }
    }

    TLayoutValue ReadStringList()
    {
        TLayoutValue Value;
        Value.Kind = TLayoutValue::vkStringList;
        Advance();
        // Items are separated by space alone: ('a' 'b') holds two strings, ('a' + 'b') one. At the
        // end of the text the token is not a string, so an unclosed list fails instead of looping.
        while (!AtSymbol(')')) {
            if (FToken.Kind != tkString)
                Fail("expected a string or ')' in a list of strings");
            Value.Items.push_back(ReadJoinedString());
        }
        Advance();
        return Value;
    }

    TLexer FLexer;
    TToken FToken;
    int FObjectCount = 0;
};

}  // namespace

// Frees the tree in a loop instead of through one nested destructor call per level, so that a deep
// tree does not use up the stack.
TLayoutObject::~TLayoutObject()
{
    // Each object taken from the pending list hands its children over before
    // it goes, so the objects freed here have no children left.
    std::vector<TLayoutObject> Pending = std::move(Children);
    while (!Pending.empty()) {
        TLayoutObject Last = std::move(Pending.back());
        Pending.pop_back();
        std::move(Last.Children.begin(), Last.Children.end(), std::back_inserter(Pending));
        // The elements left here have been moved from; with the list emptied, Last's own
        // destructor finds nothing to walk.
        Last.Children.clear();
    }
}

TLayoutObject ReadLayout(std::string_view Text)
{
    // Within this size no line number can overflow.
    if (Text.size() > MaxLayoutBytes)
        throw ELayoutError("layout of " + std::to_string(Text.size()) + " bytes, more than the " +
                           std::to_string(MaxLayoutBytes) + " a layout may have");
    return TParser(Text).ReadRoot();
}
