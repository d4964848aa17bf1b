// The verdict's tolerance by default and its sentence in each case: within,
// the forms that would meet it, or none of them; the recordings' verdicts
// are replay_test.cpp's and calibrate_replays.sh's. A check's verdict and
// report.
#include <gtest/gtest.h>

#include <cmath>

#include "calibrate/calibration_report.h"
#include "calibrate/calibration_verdict.h"

namespace {

// The comparison is exact, with no rounding allowance, so the default must be the very double the
// literal gives.
TEST(Verdict, TheDefaultToleranceIsOnePercentOfTheShorterSideAndAtLeastTwoPixels)
{
    struct Case {
        TScreenSize Screen;
        double Tolerance;
    };
    // The shorter side is the height in the first, third and fourth cases and the width in the
    // second and fifth, so neither side can be taken for granted. 240 gives 2.4, just above the
    // floor of 2, while 199 would give 1.99 and is raised to it.
    const Case Cases[] = {{{1280, 800}, 8},   {{768, 1366}, 7.68}, {{3840, 2160}, 21.6},
                          {{320, 240}, 2.4}, {{199, 4000}, 2},     {{1, 1}, 2}};
    for (const Case& C : Cases)
        EXPECT_EQ(DefaultTolerance(C.Screen), C.Tolerance) << C.Screen.FWidth << " x " << C.Screen.FHeight;
}

TEST(Verdict, TheSentenceNamesTheFormsThatWouldMeetTheToleranceOrThoseWeighed)
{
    // Verdict holds, in order, the setting's name, its largest distance, the tolerance, the forms
    // that would meet it and the forms weighed that would not. Written chooses between the two
    // endings of a sentence beyond the tolerance.
    struct Case {
        TVerdict Verdict;
        bool Written;
        const char* Sentence;
    };
    // Distances print with two decimals, 9.2195 as 9.22. The list's wording follows its length:
    // one form "would not meet it either", two take "neither A nor B", three add a comma. Infinity
    // exceeds even 1e300 and is put in words instead of a number.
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

// A check judges the largest distance at any tap, corners too, unrounded.
TEST(Verdict, ACheckJudgesTheLargestDistanceOfTheStackAsItIsNow)
{
    // The largest distance, 5.0, stands neither first nor last, so a judgement that looked at one
    // end of the list would fail here.
    const std::vector<std::optional<double>> Distances = {0.0, 5.0, 1.5, std::sqrt(2.0)};
    // A distance equal to the tolerance still counts as within.
    const TVerdict Within = JudgeCheck(Distances, 5);
    EXPECT_TRUE(Within.Within());
    EXPECT_EQ(CheckSentence(Within), "eckenrichter-calibrate: the stack as it is now leaves at most 5.00 px, within "
                                     "the tolerance of 5.00 px.\n");
    // The tolerance is now the next double below 5, so 5.0 exceeds it although both print as 5.00;
    // comparing rounded values would pass it.
    const TVerdict Beyond = JudgeCheck(Distances, std::nextafter(5.0, 0.0));
    EXPECT_FALSE(Beyond.Within());
    EXPECT_EQ(CheckText(Beyond), "the stack as it is now leaves 5.00 px, more than the tolerance of 5.00 px: calibrate "
                                 "again, and its verdict names the setting that would meet it.");
    // One tap without a distance fails the check, however large the tolerance.
    EXPECT_FALSE(JudgeCheck({1.0, std::nullopt}, 1e300).Within());
}

TEST(Verdict, ACheckReportsWhereEachTapLandedAndHowFarFromItsCross)
{
    const TCross LO{"LO", 128, 96}, RO{"RO", 896, 96};
    // With no device name and no readings, the report speaks of the window's touches and has no
    // raw tap column.
    const TCheckRecord Window{"", {1024, 768}, "each touch where the window received it", std::nullopt,
                              {{LO, {131, 98}, {131, 98}}, {RO, {893, 96}, {893, 96}}}, {{131, 98}, {893, 96}},
                              {{"RO", TEckenrichterPoint{996, 96}, "it lands 100.00 px from the cross"}}};
    // The distances are passed in beside the record and must agree with its positions: LO lands 3
    // across and 2 down, the root of 13 or 3.61, and RO 3 across. The RMS is the root of (13 + 9)
    // / 2, 3.32.
    EXPECT_EQ(CheckReport(Window, {std::sqrt(13.0), 3.0}),
              "eckenrichter-calibrate: checked the touches the window received on the 1024 x 768 screen from 2 taps.\n"
              "The distance in pixels from each cross at which its tap lands:\n"
              "  now          the stack as it is now: each touch where the window received it\n"
              "  cross   screen        landed          now\n"
              "  LO      128, 96       131, 98        3.61\n"
              "  RO      896, 96       893, 96        3.00\n"
              "  largest at the crosses               3.61\n"
              "  RMS at the crosses                   3.32\n"
              "Refused taps, each asked for again:\n"
              "  RO at 996, 96: it lands 100.00 px from the cross\n");
    // A recording's taps are its readings, given as raw taps.
    TCheckRecord Replay = Window;
    Replay.FDeviceName = "Touch";
    Replay.FReadings = RawReadingsOf({{0, 4095}, {0, 4095}});
    // The raw tap differs from the landed position 131, 98, so the row below shows which column
    // holds which.
    Replay.FTaken[0].FRaw = {668, 605};
    Replay.FRefusals.clear();
    const std::string Report = CheckReport(Replay, {std::sqrt(13.0), 3.0});
    EXPECT_NE(Report.find("checked \"Touch\" on the 1024 x 768 screen from 2 taps.\n"), std::string::npos) << Report;
    EXPECT_NE(Report.find("  cross   screen        raw tap       landed          now\n"
                          "  LO      128, 96       668, 605      131, 98        3.61\n"),
              std::string::npos)
        << Report;
    EXPECT_NE(Report.find("No tap was refused.\n"), std::string::npos) << Report;
}

}  // namespace
