// The udevmon job read as udevmon reads it (yaml-cpp, the library it is
// built on): every file of udevmon.d a sequence of job nodes, each with JOB
// for sh -c and DEVICE NAME for std::regex_match against the device's name.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <yaml-cpp/yaml.h>

#include "calibrate/udevmon_job.h"

namespace {

TEST(UdevmonYaml, UdevmonReadsTheChainAndMatchesTheDeviceByItsNameAlone)
{
    const std::string Names[] = {
        "Eckenrichter perspective panel",
        "ELAN (v2) [a|b] 1.0*+? ^$ {3}",
        "the \"touch\" it's: a\\b",
        "# not a comment, - no list, {no: map}, &anchor *alias !tag %directive @ `",
        std::string("tab\tline\nend\x7f", 13),
        "K\xc3\xbchl \xff",
    };
    const TCalibrationRecord Record{
        "", {{{0, 4095}, {0, 4095}}, 0}, {800, 480},
        {ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_NEAREST, 4096,
         {{371, 290}, {3712, 341}, {3779, 3811}, {305, 3731}}, {{40, 24}, {759, 24}, {759, 455}, {40, 455}}},
        {}, {}};
    for (const std::string& Name : Names) {
        const std::vector<YAML::Node> Documents = YAML::LoadAll(UdevmonJob(Record, Name, "/usr/bin/eckenrichter-filter"));
        ASSERT_EQ(Documents.size(), 1u) << Name;
        ASSERT_TRUE(Documents[0].IsSequence()) << Name;
        ASSERT_EQ(Documents[0].size(), 1u) << Name;
        const YAML::Node Job = Documents[0][0];
        EXPECT_EQ(Job["JOB"].as<std::string>(),
                  "interception -g $DEVNODE | /usr/bin/eckenrichter-filter --screen 800,480 --raw-size 4096 --method "
                  "barycentric --rounding nearest --source-corners 371,290,3712,341,3779,3811,305,3731 --corners "
                  "40,24,759,24,759,455,40,455 --axes 0,4095,0,4095 --shift 0 | uinput -d $DEVNODE")
            << Name;
        const std::regex Pattern(Job["DEVICE"]["NAME"].as<std::string>(), std::regex::optimize);
        EXPECT_TRUE(std::regex_match(Name, Pattern)) << Name;
        EXPECT_FALSE(std::regex_match(Name + " ", Pattern)) << Name;
        EXPECT_FALSE(std::regex_match(Name.substr(1), Pattern)) << Name;
    }
}

}  // namespace
