// The verdict's tolerance by default and its sentence in each case: within,
// the forms that would meet it, or none of them; the recordings' verdicts
// are replay_test.cpp's and calibrate_replays.sh's.
#include <gtest/gtest.h>

#include <cmath>

#include "calibrate/calibration_verdict.h"

namespace {

TEST(Verdict, TheDefaultToleranceIsOnePercentOfTheShorterSideAndAtLeastTwoPixels)
{
    struct Case {
        TScreenSize Screen;
        double Tolerance;
    };
    const Case Cases[] = {{{1280, 800}, 8},   {{768, 1366}, 7.68}, {{3840, 2160}, 21.6},
                          {{320, 240}, 2.4}, {{199, 4000}, 2},     {{1, 1}, 2}};
    for (const Case& C : Cases)
        EXPECT_EQ(DefaultTolerance(C.Screen), C.Tolerance) << C.Screen.FWidth << " x " << C.Screen.FHeight;
}

TEST(Verdict, TheSentenceNamesTheFormsThatWouldMeetTheToleranceOrThoseWeighed)
{
    struct Case {
        TVerdict Verdict;
        bool Written;
        const char* Sentence;
    };
    const Case Cases[] = {
        {{"the X server's setting", 0.5, 2, {}, {}}, true,
         "the X server's setting leaves at most 0.50 px, within the tolerance of 2.00 px."},
        {{"libinput's setting", 9.2195, 8, {"A (--a)"}, {}}, false,
         "libinput's setting leaves 9.22 px, more than the tolerance of 8.00 px, and is not written (--force writes "
         "it); A (--a) would meet it."},
        {{"libinput's setting", 9.2195, 8, {"A (--a)", "B (--b)"}, {}}, true,
         "libinput's setting leaves 9.22 px, more than the tolerance of 8.00 px, and is written as --force asks; "
         "A (--a) or B (--b) would meet it."},
        {{"the X server's setting", 97, 8, {}, {"A", "B"}}, false,
         "the X server's setting leaves 97.00 px, more than the tolerance of 8.00 px, and is not written (--force "
         "writes it); neither A nor B would meet it: the panel is not linear."},
        {{"the correction on the device by the perspective method", 97, 8, {}, {"A"}}, false,
         "the correction on the device by the perspective method leaves 97.00 px, more than the tolerance of "
         "8.00 px, and is not written (--force writes it); A would not meet it either: the panel is not linear."},
        {{"tslib's pointercal", INFINITY, 1e300, {}, {"A", "B", "C"}}, false,
         "tslib's pointercal cannot be written with each measuring tap left out, so it meets no tolerance, and is "
         "not written (--force writes it); neither A, B nor C would meet it: the panel is not linear."},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(VerdictSentence(C.Verdict, C.Written), "eckenrichter-calibrate: " + std::string(C.Sentence) + '\n');
}

}  // namespace
