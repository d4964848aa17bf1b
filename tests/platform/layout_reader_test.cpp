/*
 * Feeds literal or generated layout text to ReadLayout and compares the tree of TLayoutObject it
 * returns, or the message of the ELayoutError it throws. Single values go through ValueOf, which
 * wraps them in an object with one property. Nested, Chain and BottomName build and walk deep
 * trees with loops, so in the tests run through RunOnProgramStack the helpers need no stack in
 * proportion to the depth; only the reader and the freeing of the tree could. The last test is
 * built only on Linux with pointers wider than 32 bits, because it maps more than 2 GiB of address
 * space.
 */
#include "platform/core/layout/layout_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "tests/support/program_stack.h"

namespace {

using namespace std::string_literals;
using TStrings = std::vector<std::string>;

// Text becomes the right-hand side of the only property, so "-11" is read as "object A: TA\n  P =
// -11\nend\n". A function that returns a value cannot use ASSERT_EQ, so a wrong count is only
// recorded, and at(0) throws if there is no property at all.
TLayoutValue ValueOf(const std::string& Text)
{
    const TLayoutObject Root = ReadLayout("object A: TA\n  P = " + Text + "\nend\n");
    EXPECT_EQ(Root.Properties.size(), 1u);
    return Root.Properties.at(0).Value;
}

TEST(LayoutReader, ReadsTheTreeWithPropertiesInStoredOrder)
{
    // The text mixes CR LF with LF and indents with both spaces and a tab. Caption comes after the
    // nested objects and must still end up among the root's own properties.
    const TLayoutObject Root = ReadLayout(
        "object Form1: TForm1\r\n"
        "  Left = 741\r\n"
        "  Font.Height = -11\r\n"
        "  object Paintbox1: TPaintBox\n"
        "    OnMouseDown = Paintbox1MouseDown\n"
        "  end\n"
        "\tobject Panel: TPanel\n"
        "    object Inner: TLabel\n"
        "    end\n"
        "  end\n"
        "  Caption = 'Eckenrichter'\n"
        "end\n");
    EXPECT_EQ(Root.Name, "Form1");
    EXPECT_EQ(Root.ClassName, "TForm1");
    // The counts are asserted rather than expected, because the lines below index into the
    // vectors.
    ASSERT_EQ(Root.Properties.size(), 3u);
    EXPECT_EQ(Root.Properties[0].Name, "Left");
    EXPECT_EQ(Root.Properties[0].Line, 2);
    EXPECT_EQ(Root.Properties[1].Name, "Font.Height");
    EXPECT_EQ(Root.Properties[1].Value.Integer, -11);
    EXPECT_EQ(Root.Properties[2].Name, "Caption");
    EXPECT_EQ(Root.Properties[2].Line, 11);
    ASSERT_EQ(Root.Children.size(), 2u);
    EXPECT_EQ(Root.Children[0].Name, "Paintbox1");
    EXPECT_EQ(Root.Children[0].ClassName, "TPaintBox");
    EXPECT_EQ(Root.Children[0].Line, 4);
    EXPECT_EQ(Root.Children[0].Properties.at(0).Value.Text, "Paintbox1MouseDown");
    ASSERT_EQ(Root.Children[1].Children.size(), 1u);
    EXPECT_EQ(Root.Children[1].Children[0].Name, "Inner");
}

TEST(LayoutReader, ReadsEveryKindOfValue)
{
    // Integer doubles as the expected Boolean, 1 for True, and is compared only for these two
    // kinds. String and Items are compared in every case, so a number must also leave Text and
    // Items empty.
    struct TCase {
        std::string Text;
        TLayoutValue::TKind Kind;
        int64_t Integer;
        std::string String;
        TStrings Items;
    };
    // Character codes come out as UTF-8: #246 becomes C3 B6 and #8364 becomes E2 82 AC. The
    // expected literals are split before "e" and "A" because a \x escape takes in every hex digit
    // that follows it. In the last list the items have no commas between them, and '+' joins two
    // strings into one item, so four strings give three items.
    const TCase Cases[] = {
        {"0", TLayoutValue::vkInteger, 0, "", {}},
        {"-11", TLayoutValue::vkInteger, -11, "", {}},
        {"9223372036854775807", TLayoutValue::vkInteger, INT64_MAX, "", {}},
        {"-9223372036854775808", TLayoutValue::vkInteger, INT64_MIN, "", {}},
        {"True", TLayoutValue::vkBoolean, 1, "", {}},
        {"False", TLayoutValue::vkBoolean, 0, "", {}},
        {"clBtnFace", TLayoutValue::vkIdentifier, 0, "clBtnFace", {}},
        {"'Verwendeter Algorithmus'", TLayoutValue::vkString, 0, "Verwendeter Algorithmus", {}},
        {"''", TLayoutValue::vkString, 0, "", {}},
        {"'it''s'", TLayoutValue::vkString, 0, "it's", {}},
        {"'Gr'#246'n'#223'e'", TLayoutValue::vkString, 0, "Gr\xC3\xB6n\xC3\x9F" "e", {}},
        {"#8364#65", TLayoutValue::vkString, 0, "\xE2\x82\xAC" "A", {}},
        {"#128512", TLayoutValue::vkString, 0, "\xF0\x9F\x98\x80", {}},
        {"'M\xC3\xA4rz'", TLayoutValue::vkString, 0, "M\xC3\xA4rz", {}},
        {"'one ' +\n    'two'", TLayoutValue::vkString, 0, "one two", {}},
        {"[]", TLayoutValue::vkSet, 0, "", {}},
        {"[biSystemMenu]", TLayoutValue::vkSet, 0, "", {"biSystemMenu"}},
        {"[fsBold, fsItalic]", TLayoutValue::vkSet, 0, "", {"fsBold", "fsItalic"}},
        {"()", TLayoutValue::vkStringList, 0, "", {}},
        {"(\n  'Kein Antialiasing'\n  '4x Antialiasing'\n  '16x ' + 'Antialiasing')", TLayoutValue::vkStringList, 0,
         "", {"Kein Antialiasing", "4x Antialiasing", "16x Antialiasing"}},
    };
    for (const TCase& Case : Cases) {
        // Names the case in the output of a failure, including one recorded inside ValueOf.
        SCOPED_TRACE(Case.Text);
        const TLayoutValue Value = ValueOf(Case.Text);
        EXPECT_EQ(Value.Kind, Case.Kind);
        if (Case.Kind == TLayoutValue::vkInteger) {
            EXPECT_EQ(Value.Integer, Case.Integer);
        }
        if (Case.Kind == TLayoutValue::vkBoolean) {
            EXPECT_EQ(Value.Boolean, Case.Integer != 0);
        }
        EXPECT_EQ(Value.Text, Case.String);
        EXPECT_EQ(Value.Items, Case.Items);
    }
}

TEST(LayoutReader, RejectsMalformedTextNamingTheLine)
{
    struct TCase {
        std::string Text;
        std::string Message;  // part of the error's text
    };
    const TCase Cases[] = {
        {"", "line 1: expected 'object'"},
        {"object A TA\nend", "line 1: expected ':'"},
        {"object A: TA\n  P = 1\n", "line 3: expected a property, 'object' or 'end'"},
        {"object A: TA\n  P 1\nend", "line 2: expected '=' after P"},
        {"object A: TA\n  P =\nend", "line 3: expected a value"},
        {"object A: TA\n  P = 'open\nend", "line 2: unterminated string"},
        {"object A: TA\n  P = 'a' +\nend", "expected a string after '+'"},
        {"object A: TA\n  P = #\nend", "expected a character code"},
        {"object A: TA\n  P = #0\nend", "is not a character"},
        {"object A: TA\n  P = #55296\nend", "is not a character"},
        {"object A: TA\n  P = #1114112\nend", "out of range"},
        {"object A: TA\n  P = 'a\xFF'\nend", "not UTF-8"},
        {"object A: TA\n  P = 'a\xC3'\nend", "not UTF-8"},
        {"object A: TA\n  P = '\xC0\x80'\nend", "not UTF-8"},
        {"object A: TA\n  P = 9223372036854775808\nend", "integer out of range"},
        {"object A: TA\n  P = 12ab\nend", "malformed integer"},
        {"object A: TA\n  P = [a b]\nend", "expected ',' or ']'"},
        {"object A: TA\n  P = [a,]\nend", "expected a set member"},
        {"object A: TA\n  P = ('a' 1)\nend", "expected a string or ')'"},
        {"object A: TA\n  P = Font.Name\nend", "expected a value"},
        {"object A.B: TA\nend", "expected the component's name"},
        {"object A: TA\nend\nobject B: TB\nend", "line 3: text after the end"},
        // Every part of a dotted property name is a name.
        {"object A: TA\n  A. = 1\nend", "line 2: malformed property name A."},
        {"object A: TA\n  P.. = 1\nend", "line 2: malformed property name P.."},
        {"object A: TA\n  Font..Name = 'x'\nend", "line 2: malformed property name Font..Name"},
        {"object A: TA\n  Font.1 = 'x'\nend", "line 2: malformed property name Font.1"},
        // NUL as it is agrees with #0.
        {"object A: TA\n  P = 'a\0b'\nend"s, "line 2: character code 0 is not a character"},
        // Lines that end in CR alone are lines.
        {"object A: TA\r  P = 1\r  Q = 'open\rend", "line 3: unterminated string"},
        {"object A: TA\r\n\r\r\n  P =\rend", "line 5: expected a value"},
        // The byte-order mark only at the start.
        {"object A: TA\n  P = \xEF\xBB\xBF'x'\nend", "line 2: expected a value"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        try {
            ReadLayout(Case.Text);
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << "read without error";
        } catch (const ELayoutError& Error) {
            // Message need only occur somewhere in the error's text; the full text is printed when
            // it does not.
            EXPECT_NE(std::string(Error.what()).find(Case.Message), std::string::npos) << Error.what();
        }
    }
}

TEST(LayoutReader, ReadsTextWithAByteOrderMarkAndAnyLineEnds)
{
    for (const std::string Text :
         {"\xEF\xBB\xBFobject A: TA\n  P = 1\n  Q = 2\nend\n", "object A: TA\r  P = 1\r  Q = 2\rend\r",
          "object A: TA\r\n  P = 1\n  Q = 2\r\nend"}) {
        SCOPED_TRACE(Text);
        const TLayoutObject Root = ReadLayout(Text);
        EXPECT_EQ(Root.Name, "A");
        ASSERT_EQ(Root.Properties.size(), 2u);
        EXPECT_EQ(Root.Properties[0].Line, 2);
        EXPECT_EQ(Root.Properties[1].Line, 3);
    }
}

// A chain of objects, each the only child of the one before.
TLayoutObject Chain(int Depth, const std::string& BottomName)
{
    TLayoutObject Root;
    TLayoutObject* Deepest = &Root;
    // Root is the first level, so Depth 3 adds two children. Each Children gets a single element
    // and is not touched again, so no later growth can move the object Deepest points to.
    for (int Level = 1; Level < Depth; ++Level)
        Deepest = &Deepest->Children.emplace_back();
    Deepest->Name = BottomName;
    return Root;
}

// Walks down in a loop because recursion through the 100000 levels of a Chain could itself use up
// the stack. The result refers into Root's tree; for a temporary tree it may be used only within
// the same full expression, as in the comparison with "A100".
const std::string& BottomName(const TLayoutObject& Root)
{
    const TLayoutObject* Object = &Root;
    while (!Object->Children.empty())
        Object = &Object->Children[0];
    return Object->Name;
}

// Nested(2) gives "object A1: TA\nobject A2: TA\nend\nend\n". The object at depth N opens on line
// N, which fixes the line an error must name.
std::string Nested(int Depth)
{
    std::string Text;
    for (int Level = 1; Level <= Depth; ++Level)
        Text += "object A" + std::to_string(Level) + ": TA\n";
    for (int Level = 1; Level <= Depth; ++Level)
        Text += "end\n";
    return Text;
}

TEST(LayoutReader, NestingBeyondTheLimitIsAnErrorAtItsLineOnTheProgramsStack)
{
    RunOnProgramStack([] {
        // The limit itself is still allowed. The innermost object is named after its depth, so
        // "A100" also pins MaxLayoutDepth to 100.
        EXPECT_EQ(BottomName(ReadLayout(Nested(MaxLayoutDepth))), "A100");

        // Deep enough that reading it by recursion without a limit overflows
        // a 1 MiB stack.
        for (const int Depth : {MaxLayoutDepth + 1, 10000}) {
            SCOPED_TRACE(Depth);
            try {
                ReadLayout(Nested(Depth));
                ADD_FAILURE() << "read without error";
            } catch (const ELayoutError& Error) {
                EXPECT_EQ(std::string(Error.what()), "layout line 101: objects nested more than 100 deep");
            }
        }
    });
}

TEST(LayoutReader, TreesBuiltInCodeAreFreedAtAnyDepthOnTheProgramsStack)
{
    RunOnProgramStack([] {
        // Chain does not go through the reader, so its depth limit does not apply here: each tree
        // is a thousand times deeper than ReadLayout accepts. Freeing that recursed into the
        // children would need stack for every level.
        TLayoutObject First = Chain(100000, "first");
        TLayoutObject Second = Chain(100000, "second");
        // Frees the first chain, then the second one at the end of the scope.
        First = std::move(Second);
        EXPECT_EQ(BottomName(First), "second");
    });
}

TEST(LayoutReader, TooManyObjectsOrBytesAreErrorsOfTheirOwn)
{
    const auto Siblings = [](int Count) {
        std::string Text = "object Root: TA\n";
        for (int I = 1; I < Count; ++I)
            Text += "object A" + std::to_string(I) + ": TA end\n";
        return Text + "end\n";
    };
    EXPECT_EQ(ReadLayout(Siblings(MaxLayoutObjects)).Children.size(), size_t(MaxLayoutObjects - 1));
    try {
        ReadLayout(Siblings(MaxLayoutObjects + 1));
        ADD_FAILURE() << "read without error";
    } catch (const ELayoutError& Error) {
        EXPECT_EQ(std::string(Error.what()), "layout line 10001: more than 10000 objects");
    }

    std::string Text = "object A: TA\nend\n";
    // Spaces after the last end are no error, so padding brings the text to exactly the permitted
    // size without changing its meaning. A single space more must then be refused for the size
    // alone.
    Text.resize(MaxLayoutBytes, ' ');
    EXPECT_EQ(ReadLayout(Text).Name, "A");
    Text += ' ';
    try {
        ReadLayout(Text);
        ADD_FAILURE() << "read without error";
    } catch (const ELayoutError& Error) {
        // This message names no line, because it is about the text as a whole.
        EXPECT_EQ(std::string(Error.what()), "layout of 1048577 bytes, more than the 1048576 a layout may have");
    }
}

#if defined(__linux__) && UINTPTR_MAX > UINT32_MAX
// Text of Size line feeds followed by a letter, without holding it in
// memory: one block of line feeds mapped again and again.
class TMappedLines {
public:
    explicit TMappedLines(size_t Lines) : FSize(Lines + 1)
    {
        constexpr size_t Block = size_t{4} << 20;
        // Rounds up to whole blocks. For 2^31 line feeds and the letter that is 513 blocks of 4
        // MiB, the last one needed for a single byte.
        const size_t Blocks = (FSize + Block - 1) / Block;
        const int File = memfd_create("lines", 0);
        if (File < 0 || ftruncate(File, Block) != 0)
            throw std::runtime_error("no memory file");
        // The mapping is shared so that the line feeds go into the memory file itself, from which
        // the loop below maps them again. A private mapping would keep them to itself.
        void* Bytes = mmap(nullptr, Block, PROT_READ | PROT_WRITE, MAP_SHARED, File, 0);
        std::fill_n(static_cast<char*>(Bytes), Block, '\n');
        munmap(Bytes, Block);
        FMapped = Blocks * Block;
        // Reserves one contiguous range of addresses first. MAP_FIXED replaces whatever is mapped
        // at its address, so the loop must stay within a range that belongs to this object.
        FBase = static_cast<char*>(mmap(nullptr, FMapped, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        for (size_t I = 0; I < Blocks; ++I)
            mmap(FBase + I * Block, Block, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, File, 0);
        // The mappings keep the file's memory alive after the descriptor is closed.
        close(File);
        // The blocks are mapped privately, so this write copies one page and the letter does not
        // show up in the other blocks.
        FBase[FSize - 1] = 'x';
    }
    ~TMappedLines() { munmap(FBase, FMapped); }

    // The view points into the mapping and must not outlive this object.
    std::string_view Text() const { return {FBase, FSize}; }

private:
    size_t FSize;
    // The size rounded up to whole blocks, which is what the destructor has to unmap; FSize is
    // only the length of the text.
    size_t FMapped = 0;
    char* FBase = nullptr;
};

TEST(LayoutReader, TextWithMoreLinesThanAnIntHoldsIsTooLarge)
{
    // Counted in an int, the last line's number would have wrapped around.
    const TMappedLines Text(size_t{1} << 31);
    try {
        ReadLayout(Text.Text());
        ADD_FAILURE() << "read without error";
    } catch (const ELayoutError& Error) {
        EXPECT_EQ(std::string(Error.what()), "layout of 2147483649 bytes, more than the 1048576 a layout may have");
    }
}
#endif

}  // namespace
