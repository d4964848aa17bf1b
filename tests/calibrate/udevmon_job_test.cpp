// The udevmon job: its text for a calibration, the device's name as a
// regular expression that matches it alone (std::regex_match, as udevmon
// matches NAME), quoted for YAML.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "calibrate/udevmon_job.h"

namespace {

// Checks the job text at two levels: one fixed calibration record is turned into a complete job
// and compared as text, then a table of device names goes through the two layers of escaping that
// the NAME line needs. RegexLiteral comes first and YamlQuoted takes its result, so a backslash in
// a name is escaped once for the regular expression and again for YAML. Each expression is also
// run through std::regex, so the tests cover what it matches as well as how it is spelled.
TCalibrationRecord Record()
{
    // Both corner lists go round in the same order, so 1479,1020 pairs with 160,100; the job
    // prints them in this order.
    const TEckenrichterSetup Setup{ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_NEAREST, 16384,
                                   {{1479, 1020}, {7695, 1116}, {7590, 5107}, {1386, 5189}},
                                   {{160, 100}, {1120, 100}, {1120, 700}, {160, 700}}};
    return {"Panel", {{{-100, 32667}, {0, 5999}}, 1}, {1280, 800}, Setup, {}, {}};
}

TEST(UdevmonJob, ChainsTheFilterWithTheCalibrationsOptionsBetweenInterceptionAndUinput)
{
    // The whole text is compared, so a changed space, option order or comment line in the job
    // fails here.
    EXPECT_EQ(UdevmonJob(Record(), "ADS7846 Touchscreen", "/usr/bin/eckenrichter-filter"),
              "# eckenrichter-calibrate: the correction on the 1280 x 800 screen, for interception-tools' udevmon.\n"
              "# Save it as /etc/interception/udevmon.d/eckenrichter.yaml, then: sudo systemctl restart udevmon\n"
              "# Remove the udev calibration rule (/etc/udev/rules.d/99-touchscreen-calibration.rules): the\n"
              "# device that uinput -d makes has the panel's name, and a rule that matched it would correct\n"
              "# the corrected touches again. Stop udevmon before calibrating again: it holds the panel.\n"
              "- JOB: \"interception -g $DEVNODE | /usr/bin/eckenrichter-filter --screen 1280,800 --raw-size 16384 "
              "--method perspective --rounding nearest --source-corners 1479,1020,7695,1116,7590,5107,1386,5189 "
              "--corners 160,100,1120,100,1120,700,160,700 --axes -100,32667,0,5999 --shift 1 | uinput -d "
              "$DEVNODE\"\n"
              "  DEVICE:\n"
              "    NAME: \"ADS7846 Touchscreen\"\n");
    // A path that the shell would read otherwise stays one word.
    EXPECT_NE(UdevmonJob(Record(), "x", "/opt/my filter's/eckenrichter-filter")
                  .find("| '/opt/my filter'\\\\''s/eckenrichter-filter' --screen"),
              std::string::npos);
}

TEST(UdevmonJob, TheNameBecomesARegularExpressionOfItselfAlone)
{
    struct Case {
        std::string Name;
        // The text before YAML quoting: the name a\b has one backslash, two here and four in
        // Quoted.
        std::string Expression;
        std::string Quoted;
    };
    const Case Cases[] = {
        {"Eckenrichter perspective panel", "Eckenrichter perspective panel", "\"Eckenrichter perspective panel\""},
        {"ELAN (v2) [a|b] 1.0*+? ^$ {3}", "ELAN \\(v2\\) \\[a\\|b\\] 1\\.0\\*\\+\\? \\^\\$ \\{3\\}",
         "\"ELAN \\\\(v2\\\\) \\\\[a\\\\|b\\\\] 1\\\\.0\\\\*\\\\+\\\\? \\\\^\\\\$ \\\\{3\\\\}\""},
        {"a\\b", "a\\\\b", "\"a\\\\\\\\b\""},
        {"the \"touch\" it's", "the \"touch\" it's", "\"the \\\"touch\\\" it's\""},
        {"tab\tline\nend\x7f", "tab\\x09line\\x0aend\\x7f", "\"tab\\\\x09line\\\\x0aend\\\\x7f\""},
        {"K\xc3\xbchl \xff", "K\\xc3\\xbchl \\xff", "\"K\\\\xc3\\\\xbchl \\\\xff\""},
        {"# not a comment: - [x]", "# not a comment: - \\[x\\]", "\"# not a comment: - \\\\[x\\\\]\""},
    };
    for (const Case& C : Cases) {
        const std::string Expression = RegexLiteral(C.Name);
        EXPECT_EQ(Expression, C.Expression) << C.Name;
        EXPECT_EQ(YamlQuoted(Expression), C.Quoted) << C.Name;
        // udevmon's own match: std::regex, ECMAScript, the whole name.
        const std::regex Pattern(Expression, std::regex::optimize);
        // regex_match must consume the whole name, so the expression needs no anchors.
        EXPECT_TRUE(std::regex_match(C.Name, Pattern)) << C.Name;
        EXPECT_FALSE(std::regex_match(C.Name + "x", Pattern)) << C.Name;
        EXPECT_FALSE(std::regex_match("x" + C.Name, Pattern)) << C.Name;
        std::string Other = C.Name;
        // Swapping z for y guarantees a different byte. A name in the table must not be empty, as
        // index 0 would then be the terminator.
        Other[Other.size() / 2] = Other[Other.size() / 2] == 'z' ? 'y' : 'z';
        EXPECT_FALSE(std::regex_match(Other, Pattern)) << C.Name;
    }
    // Without RegexLiteral before it, YamlQuoted escapes control bytes but passes UTF-8 through:
    // in YAML, \xc3 means a code point, not a byte.
    EXPECT_EQ(YamlQuoted(std::string("\x01\x1f\xc3\xbc", 4)), "\"\\x01\\x1f\xc3\xbc\"");
}

}  // namespace
