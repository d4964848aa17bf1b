#include "platform/layout_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TStrings = std::vector<std::string>;

TLayoutValue ValueOf(const std::string& Text)
{
    const TLayoutObject Root = ReadLayout("object A: TA\n  P = " + Text + "\nend\n");
    EXPECT_EQ(Root.Properties.size(), 1u);
    return Root.Properties.at(0).Value;
}

TEST(LayoutReader, ReadsTheTreeWithPropertiesInStoredOrder)
{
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
    struct TCase {
        std::string Text;
        TLayoutValue::TKind Kind;
        int64_t Integer;
        std::string String;
        TStrings Items;
    };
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
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        try {
            ReadLayout(Case.Text);
            ADD_FAILURE() << "read without error";
        } catch (const ELayoutError& Error) {
            EXPECT_NE(std::string(Error.what()).find(Case.Message), std::string::npos) << Error.what();
        }
    }
}

}  // namespace
