// A setting's text read back as its stack reads it: each writer's text
// comes back to the floats and integers the stack keeps; what a stack
// refuses (libinput's exponents, a matrix of eight numbers) reads as
// refused; the device names match as udev, xinput and the X server match
// them; and text that is no setting is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stacks/decimal_format.h"
#include "stacks/setting_reading.h"
#include "stacks/setting_text.h"

namespace {

// Checks how ReadSetting turns the text of a udev rule, an xinput command, an InputClass section
// or a tslib pointercal line into a TReadSetting, and how SettingAppliesTo matches that against a
// device name. Read takes text that has to parse; Refusal takes text that must not, and returns
// the error message. Refusal has two levels: ReadSetting returns false for text that is no usable
// setting, while a setting whose matrix the stack would reject still parses, but with FLibinput or
// FXProperty empty. Expected floats go through StackFloat of the printed number, since printing
// cuts digits.
TReadSetting Read(const std::string& Text)
{
    TReadSetting Setting;
    std::string Error;
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. A failed parse is recorded with its text, and the
    // caller goes on with whatever Setting then holds.
    EXPECT_TRUE(ReadSetting(Text, Setting, Error)) << Error << "\n" << Text;
    return Setting;
}

// The message goes back to the caller, which searches it for the expected fragment; text that
// parses after all fails the test here.
std::string Refusal(const std::string& Text)
{
    TReadSetting Setting;
    std::string Error;
    EXPECT_FALSE(ReadSetting(Text, Setting, Error)) << Text;
    return Error;
}

// Two things must hold for each value: the exact spelling, and that this spelling gives the same
// float as SettingNumber's, so that writing out the exponent changes nothing for the stack.
TEST(PlainSettingNumber, IsSettingNumbersDecimalWithoutAnExponent)
{
    struct Case {
        double Value;
        std::string Plain;
    };
    // Nine significant digits survive, so -123456789012 ends in three zeros. The sign of -0.0 is
    // dropped. In the last case 4.25e-300 needs 299 zeros between the point and 425, where 4.25e-1
    // would need none.
    const Case Cases[] = {{0, "0"},
                          {-0.0, "0"},
                          {1.5, "1.5"},
                          {-5.37558652e-05, "-0.0000537558652"},
                          {1e-7, "0.0000001"},
                          {2.41771366e-05, "0.0000241771366"},
                          {0.000123456789, "0.000123456789"},
                          {1.5e10, "15000000000"},
                          {-123456789012.0, "-123456789000"},
                          {4.25e-300, "0." + std::string(299, '0') + "425"}};
    for (const Case& C : Cases) {
        const std::string Plain = PlainSettingNumber(C.Value);
        EXPECT_EQ(Plain, C.Plain) << SettingNumber(C.Value);
        EXPECT_EQ(StackFloat(Plain), StackFloat(SettingNumber(C.Value))) << Plain;
    }
}

// Every number of each writer's text comes back to the float the writer
// meant, which is the stack's strtod of its 9 digits stored as float.
TEST(SettingReading, EachWritersTextComesBackAsTheStackKeepsIt)
{
    // The entries -5.37558652e-05 and 1e-7 test the spelling: a rule that carried them with an
    // exponent would be refused and leave FLibinput empty.
    const TLibinputMatrix Libinput = {1.10327574, -5.37558652e-05, -0.0530711994, 0.0161211995, 1.11273537, 1e-7};
    const TXTransformMatrix X = {1.08, 2.4e-05, -0.06, -0.002, 1.1, -0.07, 1.3e-06, -2e-7, 1};
    const TPointercal Pointercal = {{71234, -12, -2894033, 88, 70987, -1995441, 65536}, 1280, 800};

    const TReadSetting Rule = Read(UdevRule(Libinput, "Eckenrichter affine panel"));
    EXPECT_EQ(Rule.FKind, TSettingKind::UdevRule);
    // An ASSERT, because the loop below dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(Rule.FLibinput) << Rule.FRefused;
    for (size_t Index = 0; Index < 6; ++Index)
        EXPECT_EQ((*Rule.FLibinput)[Index], StackFloat(SettingNumber(Libinput[Index]))) << Index;

    // The apostrophe in the name would end a single-quoted shell word, so the xinput text has to
    // escape it, and the name must still come back as it went in. Both texts carry the same nine
    // numbers, so one loop checks them.
    for (const std::string& Text : {XinputCommand(X, "Panel's name"), XorgSection(X, "Panel's name")}) {
        const TReadSetting Setting = Read(Text);
        // rfind with position 0 can match at the start alone, so this asks whether the text begins
        // with "xinput".
        EXPECT_EQ(Setting.FKind, Text.rfind("xinput", 0) == 0 ? TSettingKind::XinputCommand
                                                                 : TSettingKind::XorgSection);
        ASSERT_TRUE(Setting.FXProperty) << Setting.FRefused;
        for (size_t Index = 0; Index < 9; ++Index)
            EXPECT_EQ((*Setting.FXProperty)[Index], StackFloat(SettingNumber(X[Index]))) << Index << " " << Text;
        EXPECT_EQ(Setting.FNames, std::vector<std::string>{"Panel's name"}) << Text;
    }

    const TReadSetting Tslib = Read(PointercalLine(Pointercal));
    EXPECT_EQ(Tslib.FKind, TSettingKind::Pointercal);
    EXPECT_EQ(Tslib.FPointercal.FCoefficients, Pointercal.FCoefficients);
    EXPECT_EQ(Tslib.FPointercal.FWidth, 1280);
    EXPECT_EQ(Tslib.FPointercal.FHeight, 800);
}

// Where the stack refuses the text it applies nothing: the setting reads,
// its numbers do not.
TEST(SettingReading, TextTheStackRefusesReadsAsRefused)
{
    const std::string Rule = "ACTION==\"add|change\", KERNEL==\"event[0-9]*\", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"";
    // One reason for each entry: an exponent, five numbers, a hexadecimal number, a decimal comma,
    // a tab between numbers, an infinity, and an exponent on a value below the normal doubles.
    const char* const LibinputRefuses[] = {"1.1 -5.4e-05 0 0 1 0", "1 0 0 0 1", "1 0 0x10 0 1 0", "1 0 0 0 1 1,5",
                                           "1 0 0 0\t1 0", "1 0 inf 0 1 0", "1 0 1e-320 0 1 0"};
    for (const char* Matrix : LibinputRefuses) {
        // Read itself demands that the text parses; the refusal shows in the empty FLibinput and
        // in FRefused, which says who refuses.
        const TReadSetting Setting = Read(Rule + Matrix + "\"\n");
        EXPECT_FALSE(Setting.FLibinput) << Matrix;
        EXPECT_NE(Setting.FRefused.find("libinput refuses"), std::string::npos) << Setting.FRefused;
    }
    // Seven numbers: libinput takes the first six.
    ASSERT_TRUE(Read(Rule + "2 0 0 0 2 0 junk\"\n").FLibinput);
    EXPECT_EQ((*Read(Rule + "+2 0 0 0 2 0 junk\"\n").FLibinput)[0], 2.0f);

    // The X matrix needs nine numbers: eight fail, and so do eight followed by a word. The
    // exponent in 1e0, which libinput would refuse, is accepted here.
    const std::string Command = "xinput set-prop 'pointer:Touch' 'Coordinate Transformation Matrix' ";
    EXPECT_FALSE(Read(Command + "1 0 0 0 1 0 0 0\n").FXProperty);
    EXPECT_FALSE(Read(Command + "1 0 0 0 1 0 0 0 x\n").FXProperty);
    EXPECT_TRUE(Read(Command + "1 0 0 0 1 0 0 0 1e0\n").FXProperty);
    const std::string Section = "Section \"InputClass\"\n    Option \"TransformationMatrix\" \"";
    EXPECT_FALSE(Read(Section + "1 0 0 0 1 0 0 0\"\nEndSection\n").FXProperty);
    // sscanf's %f takes an exponent; the X server ignores the option's case,
    // underscores and spaces.
    EXPECT_TRUE(Read(Section + "1 0 0 0 1 0 0 0 1e0\"\nEndSection\n").FXProperty);
    EXPECT_TRUE(Read("section \"InputClass\"\n option \"Transformation_Matrix\" \"1 0 0 0 1 0 0 0 1\"\n"
                     "endsection\n").FXProperty);
}

// The last line or section that sets the matrix counts; comments and a
// line continued by a backslash read as the stack reads them.
TEST(SettingReading, TheLastSettingOfTheTextCounts)
{
    // Three matrices stand in this text, with 3, 4 and 2 on the diagonal. The 4 is commented out
    // and the 2 comes last, so 2 counts. Its name stands on the line before the backslash, so
    // finding "Touch*" shows that the two lines were joined.
    const TReadSetting Rules = Read("# an old one\n"
                                    "ENV{LIBINPUT_CALIBRATION_MATRIX}=\"3 0 0 0 3 0\"\n"
                                    "#ENV{LIBINPUT_CALIBRATION_MATRIX}=\"4 0 0 0 4 0\"\n"
                                    "ATTRS{name}==\"Touch*\", \\\n"
                                    "  ENV{LIBINPUT_CALIBRATION_MATRIX}=\"2 0 0 0 2 0\"\n");
    ASSERT_TRUE(Rules.FLibinput);
    EXPECT_EQ((*Rules.FLibinput)[0], 2.0f);
    EXPECT_EQ(Rules.FNames, std::vector<std::string>{"Touch*"});

    // The name loses its "pointer:" prefix and the backslashes before its quotes, and the comment
    // after the ninth number is no tenth one. The earlier command's device, 12, must not show up
    // in FNames.
    const TReadSetting Commands =
        Read("#!/bin/sh\n"
             "xinput set-prop 12 'Coordinate Transformation Matrix' 3 0 0 0 3 0 0 0 1\n"
             "/usr/bin/xinput set-prop \"pointer:Touch \\\"A\\\"\" \"Coordinate Transformation Matrix\" "
             "2 0 0 0 2 0 0 0 1 # a comment\n");
    ASSERT_TRUE(Commands.FXProperty);
    EXPECT_EQ((*Commands.FXProperty)[0], 2.0f);
    EXPECT_EQ(Commands.FNames, std::vector<std::string>{"Touch \"A\""});

    // The 5 comes last but stands in a Device section, which does not count, so the 2 wins. FNames
    // keeps each MatchProduct of the winning section as its own entry, with "ILITEK|Goodix"
    // unsplit, and leaves out "Old".
    const TReadSetting Sections = Read("Section \"InputClass\"\n"
                                       "    MatchProduct \"Old\"\n"
                                       "    Option \"TransformationMatrix\" \"3 0 0 0 3 0 0 0 1\"\n"
                                       "EndSection\n"
                                       "Section \"InputClass\" # the new one\n"
                                       "    MatchProduct \"ILITEK|Goodix\"\n"
                                       "    MatchProduct \"Touch\"\n"
                                       "    Option \"TransformationMatrix\" \"2 0 0 0 2 0 0 0 1\"\n"
                                       "EndSection\n"
                                       "Section \"Device\"\n"
                                       "    Option \"TransformationMatrix\" \"5 0 0 0 5 0 0 0 1\"\n"
                                       "EndSection\n");
    ASSERT_TRUE(Sections.FXProperty);
    EXPECT_EQ((*Sections.FXProperty)[0], 2.0f);
    EXPECT_EQ(Sections.FNames, (std::vector<std::string>{"ILITEK|Goodix", "Touch"}));
}

TEST(SettingReading, EachKindMatchesDeviceNamesAsItsStackDoes)
{
    struct Case {
        std::string Setting;
        const char* Device;
        bool Applies;
    };
    const auto Rule = [](const std::string& Name) {
        return "ATTRS{name}==\"" + Name + "\", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1 0 0 0 1 0\"\n";
    };
    // Device goes in unquoted, so that each case brings its own shell quoting.
    const auto Command = [](const std::string& Device) {
        return "xinput set-prop " + Device + " 'Coordinate Transformation Matrix' 1 0 0 0 1 0 0 0 1\n";
    };
    const auto Section = [](const std::string& Product) {
        return "Section \"InputClass\"\n MatchProduct \"" + Product +
               "\"\n Option \"TransformationMatrix\" \"1 0 0 0 1 0 0 0 1\"\nEndSection\n";
    };
    // A udev pattern has to cover the whole name, so "TouchScreen 2" fails, while MatchProduct is
    // content with a part of it. Settings that name no device, a numeric xinput id and a
    // pointercal line apply to any device. A "]" straight after "[" is a member of the set, and a
    // backslash makes the star literal. The long run of a's has no b to end on, and a matcher that
    // retried each star's every split would take very long to say so.
    const Case Cases[] = {
        {"ENV{ID_INPUT_TOUCHSCREEN}==\"1\", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1 0 0 0 1 0\"", "Any", true},
        {Rule("Goodix Capacitive TouchScreen"), "Goodix Capacitive TouchScreen", true},
        {Rule("Goodix Capacitive TouchScreen"), "Goodix Capacitive TouchScreen 2", false},
        {Rule("a?b?c?d?e?f?g"), "a*b?c[d]e|f\\g", true},
        {Rule("ILITEK*|Goodix*"), "Goodix Capacitive", true},
        {Rule("ILITEK*|Goodix*"), "eGalax", false},
        {Rule("Touch[0-9]"), "Touch7", true},
        {Rule("Touch[!0-9]"), "Touch7", false},
        {Rule("Touch[]]"), "Touch]", true},
        {Rule("Touch\\*"), "Touch*", true},
        {Rule("Touch\\*"), "Touchy", false},
        {Rule("*a*a*a*a*a*a*a*a*b"), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {Command("'pointer:Panel'\\''s name'"), "Panel's name", true},
        {Command("'Panel'\\''s name'"), "Panel's name", true},
        {Command("'pointer:Panel'"), "Panel 2", false},
        {Command("12"), "Any", true},
        {Section("ILITEK|Capacitive"), "Goodix Capacitive TouchScreen", true},
        {Section("ILITEK|eGalax"), "Goodix Capacitive TouchScreen", false},
        {"42 0 7 0 42 9 65536 1280 800\n", "Any", true},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(SettingAppliesTo(Read(C.Setting), C.Device), C.Applies) << C.Setting << " for " << C.Device;
}

TEST(SettingReading, TextThatIsNoSettingOrAPointercalTslibCannotApplyIsRefused)
{
    struct Case {
        const char* Text;
        const char* Error;
    };
    // Most of the texts look enough like one kind to get that kind's own message. "==" compares in
    // udev and does not assign, a value without its closing quote sets nothing, and an Option
    // outside a section belongs to no InputClass. In a pointercal line a6 is the divisor, a tenth
    // number is the rotation, and 4294967296 is 2^32, one past what 32 unsigned bits hold.
    const Case Cases[] = {
        {"", "neither a udev rule"},
        {"1.5 0 0 0 1 0\n", "neither a udev rule"},
        {"# LIBINPUT_CALIBRATION_MATRIX is set elsewhere\n", "no line of the udev rule sets"},
        {"ENV{LIBINPUT_CALIBRATION_MATRIX}==\"1 0 0 0 1 0\"\n", "no line of the udev rule sets"},
        {"ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1 0 0 0 1 0\n", "no line of the udev rule sets"},
        {"xinput list-props 'Coordinate Transformation Matrix'\n", "no line of the xinput command"},
        {"Option \"TransformationMatrix\" \"1 0 0 0 1 0 0 0 1\"\n", "no InputClass section"},
        {"1 0 0 0 1 0 65536 1280\n", "nine numbers"},
        {"1 0 0 0 1 0 0 1280 800\n", "a6 is 0"},
        {"1 0 0 0 1 0 65536 0 800\n", "is no screen"},
        {"1 0 0 0 1 0 65536 1280 800 1\n", "turns the screen"},
        {"1 0 0 0 1 0 4294967296 1280 800\n", "passes 32 bits"},
    };
    for (const Case& C : Cases) {
        const std::string Error = Refusal(C.Text);
        EXPECT_NE(Error.find(C.Error), std::string::npos) << C.Text << ": " << Error;
    }
}

}  // namespace
