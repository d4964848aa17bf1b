// Whole calibrations from the recordings of scripts/touch-recordings.py,
// read through libevemu: the taps and refusals the script expects; the
// settings, applied as each stack applies them, against the panel's known
// map; the report's figures against the settings written; the verdict; the
// marks the window is handed. And checks of the recordings with the
// settings written, read back from their text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calibrate/calibrate_options.h"
#include "calibrate/calibration_figures.h"
#include "calibrate/calibration_flow.h"
#include "calibrate/calibration_record.h"
#include "calibrate/calibration_verdict.h"
#include "calibrate/check_stack.h"
#include "calibrate/events/evemu_replay.h"
#include "calibrate/no_display.h"
#include "calibrate/setting_output.h"
#include "calibrate/tap_marks.h"
#include "stacks/decimal_format.h"
#include "stacks/setting_reading.h"
#include "stacks/stack_fit.h"
#include "stacks/stack_outputs.h"

namespace {

// One line "tap" of a recording's expectations: the cross and the raw reading the session should
// take for it. FRaw is in the units the correction takes, which is what TTakenTap keeps beside the
// device's own reading, FDevice.
struct TExpectedTap {
    std::string FCross;
    TEckenrichterPoint FRaw;
};

// A point of the panel's known map. FDevice is a whole reading in the device's own units, ready to
// hand to a stack's output; FScreen keeps its fraction, and ExpectWithinAPixel floors it to find
// the pixel it lies in.
struct TMapPoint {
    TEckenrichterPoint FDevice;
    TScreenPosition FScreen;
};

// What a recording should give. The taps and refusals stand in the order of the file's lines, and
// ExpectTapsAndRefusals compares them index by index, so that order has to be the order in which
// the session takes them.
struct TExpectation {
    TScreenSize FScreen{};
    std::vector<TExpectedTap> FTaps;
    std::vector<std::pair<std::string, std::string>> FRefusals;
    std::vector<TMapPoint> FPoints;
};

// Extension brings its own dot: "affine" with ".expect" names the expectations, with ".evemu" the
// events they belong to.
std::string Recording(const std::string& Name, const char* Extension)
{
    return std::string(ECKENRICHTER_RECORDINGS) + "/" + Name + Extension;
}

// Fills the expectation line by line, the first word of a line saying what the rest holds. A file
// that does not open gives no lines and so an empty expectation; that shows later, in the counts
// that ExpectTapsAndRefusals and ExpectWithinAPixel assert.
TExpectation ReadExpectation(const std::string& Name)
{
    std::ifstream File(Recording(Name, ".expect"));
    TExpectation Expectation;
    std::string Line;
    while (std::getline(File, Line)) {
        std::istringstream Words(Line);
        std::string Kind;
        Words >> Kind;
        // A line whose first word is none of the four, or a blank one, falls through the chain and
        // is passed over. A new kind of line therefore needs a branch here, or it goes unnoticed.
        if (Kind == "screen") {
            Words >> Expectation.FScreen.FWidth >> Expectation.FScreen.FHeight;
        } else if (Kind == "tap") {
            TExpectedTap Tap;
            Words >> Tap.FCross >> Tap.FRaw.X >> Tap.FRaw.Y;
            Expectation.FTaps.push_back(Tap);
        } else if (Kind == "refusal") {
            std::string Cross, Word;
            Words >> Cross >> Word;
            Expectation.FRefusals.emplace_back(Cross, Word);
        } else if (Kind == "point") {
            TMapPoint Point;
            // The device's reading is read before the screen's position, so "point 2048 1024 640.3
            // 200.7" would mean that reading 2048, 1024 belongs in pixel 640, 200.
            Words >> Point.FDevice.X >> Point.FDevice.Y >> Point.FScreen.FX >> Point.FScreen.FY;
            Expectation.FPoints.push_back(Point);
        }
    }
    return Expectation;
}

// The word of the recordings' expectations for a refusal's reason.
std::string ReasonWord(const std::string& Reason)
{
    // The touch faults have fixed texts, so these two are compared whole, with the text taken from
    // TouchFaultText rather than repeated here.
    if (Reason == TouchFaultText(TTouchFault::Drag))
        return "drag";
    if (Reason == TouchFaultText(TTouchFault::SecondFinger))
        return "finger";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // reason begins with these words. What follows them may differ from tap to tap without
    // changing the word returned.
    if (Reason.rfind("the four corner taps", 0) == 0)
        return "corners";
    if (Reason.rfind("it lands", 0) == 0)
        return "far";
    // A reason that no branch knows comes back whole, so that the comparison with the expected
    // word fails and prints the text.
    return Reason;
}

// How a run ended and what it took. After a run that did not reach Done, FRecord may hold taps,
// but its FSetup is left empty, so tests look at FFlow.FEnd before they use the record.
struct TCalibrated {
    TFlowResult FFlow;
    TCalibrationRecord FRecord;
};

// Replays the recording at Path through the calibrator's own flow, with no window, and gathers
// what the tests need from the session. With a RecordPath the events are also written there as
// they are replayed.
TCalibrated Calibrate(const std::string& Path, TScreenSize Screen, const std::string& RecordPath = "")
{
    std::string Error;
    std::unique_ptr<TEvemuReplay> Replay = TEvemuReplay::Open(Path, Error);
    // gtest's ASSERT macros return without a value and so cannot stand in a function that returns
    // one. The failure is recorded with EXPECT, and the return below ends the run as Failed.
    EXPECT_TRUE(Replay) << Error;
    if (!Replay)
        return {{TFlowEnd::Failed, Error}, {}};
    // The copy is asked for before RunCalibration reads from the replay, so that it holds the
    // run's events from the first one.
    if (!RecordPath.empty()) {
        EXPECT_TRUE(Replay->RecordTo(RecordPath, Error)) << Error;
    }
    const TRawReadings Readings = RawReadingsOf(Replay->Device().FAxes);
    TNoDisplay Display(Screen);
    // The session asks for nine crosses, the four corners first. It gets both the device's axes
    // and the raw size, because each tap is kept as the device read it and as the correction takes
    // it.
    TCalibrationSession Session(Screen, 9, Replay->Device().FAxes, Readings.RawSize());
    const TFlowResult Flow = RunCalibration(*Replay, Display, Session, Readings, {});
    TCalibrationRecord Record{Replay->Device().FName, Readings, Screen, {}, Session.Taken(), Session.Refusals()};
    // The setup is worked out from the taps of a finished run only. It is made for the perspective
    // method; a test that wants the barycentric one copies the setup and changes its Method, the
    // taps staying the same.
    if (Flow.FEnd == TFlowEnd::Done)
        Record.FSetup = SetupOfTaps(ECKENRICHTER_PERSPECTIVE, Readings.RawSize(), Session.Taken());
    return {Flow, Record};
}

// Checks that a run finished with the expected taps and refusals, in order. A failed ASSERT in
// here leaves this function only, and the test that called it goes on with its next statement.
void ExpectTapsAndRefusals(const TCalibrated& Calibrated, const TExpectation& Expectation)
{
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done) << Calibrated.FFlow.FError;
    // The counts are asserted before the loop because it reads FTaken by the expectation's index:
    // with fewer taps taken than expected, it would read past the end.
    ASSERT_EQ(Calibrated.FRecord.FTaken.size(), Expectation.FTaps.size());
    for (size_t Index = 0; Index < Expectation.FTaps.size(); ++Index) {
        const TTakenTap& Taken = Calibrated.FRecord.FTaken[Index];
        SCOPED_TRACE(Taken.FCross.FName);
        EXPECT_EQ(Taken.FCross.FName, Expectation.FTaps[Index].FCross);
        EXPECT_EQ(Taken.FRaw.X, Expectation.FTaps[Index].FRaw.X);
        EXPECT_EQ(Taken.FRaw.Y, Expectation.FTaps[Index].FRaw.Y);
    }
    ASSERT_EQ(Calibrated.FRecord.FRefusals.size(), Expectation.FRefusals.size());
    for (size_t Index = 0; Index < Expectation.FRefusals.size(); ++Index) {
        EXPECT_EQ(Calibrated.FRecord.FRefusals[Index].FCross, Expectation.FRefusals[Index].first);
        // The expectations hold a short word and the session a sentence for the user, so the
        // sentence is brought down to its word first. A finger dragged too far is "drag" in the
        // file.
        EXPECT_EQ(ReasonWord(Calibrated.FRecord.FRefusals[Index].FReason), Expectation.FRefusals[Index].second);
    }
}

// The setting the calibrator writes, fitted to every tap or all but
// LeftOut.
std::string Setting(const TCalibrationRecord& Record, TSettingFormat Format, TCalibrateOptions Options = {},
                    std::optional<size_t> LeftOut = std::nullopt)
{
    // Options is the caller's values by copy, so setting the format here leaves the caller's as
    // they were. The same options can then be used for several formats, as the test of the X
    // server's two forms does.
    Options.FFormat = Format;
    std::string Text, Error;
    EXPECT_TRUE(SettingText(Options, Record, SettingsOfTaps(Record, LeftOut), Text, Error)) << Error;
    return Text;
}

// The numbers of a setting's text after Marker, as the stack reads them.
std::vector<double> NumbersAfter(const std::string& Text, const std::string& Marker, size_t Count)
{
    const size_t At = Text.find(Marker);
    EXPECT_NE(At, std::string::npos) << Text;
    std::istringstream Words(Text.substr(At + Marker.size()));
    std::vector<double> Numbers;
    std::string Word;
    // The count is tested before the next word is read, so reading stops at Count and any text
    // after the numbers is left alone. Words end at blanks only: the last number of a quoted list
    // comes with its closing quote attached.
    while (Numbers.size() < Count && Words >> Word)
        Numbers.push_back(StackFloat(Word));
    EXPECT_EQ(Numbers.size(), Count) << Text;
    return Numbers;
}

// Every point of the panel's map lands within a pixel of its own pixel.
template <typename TOutput>
void ExpectWithinAPixel(const TOutput& Output, const std::vector<TMapPoint>& Points)
{
    // Without this a short or empty list of points would pass: Largest starts at 0, and with no
    // point to raise it the check at the end would hold.
    ASSERT_GT(Points.size(), 100u);
    int32_t Largest = 0;
    for (const TMapPoint& Point : Points) {
        const TEckenrichterPoint Pixel = Output.Pixel(Point.FDevice.X, Point.FDevice.Y);
        // The pixel a position lies in is its floor, not its cast: 640.9 lies in pixel 640 either
        // way, but -0.3 lies in pixel -1, where a cast gives 0. The larger of the two axes'
        // differences counts, so one pixel off both ways is still one.
        const int32_t Off = std::max(std::abs(Pixel.X - static_cast<int32_t>(std::floor(Point.FScreen.FX))),
                                     std::abs(Pixel.Y - static_cast<int32_t>(std::floor(Point.FScreen.FY))));
        Largest = std::max(Largest, Off);
    }
    // One pixel is allowed because a tiny difference can cross a pixel's edge: a map's 640.01 is
    // pixel 640, and a setting that gives 639.99 puts the same reading in pixel 639.
    EXPECT_LE(Largest, 1);
}

// The whole way for libinput: replay, taps, the rule's text, its numbers read back from that text,
// and the matrix applied to points of the map. Since the numbers come from the text, whatever
// writing them out loses is part of what is measured.
TEST(Replay, AffinePanelGivesAUdevRuleThatLibinputAppliesWithinAPixelOfTheMap)
{
    const TExpectation Expectation = ReadExpectation("affine");
    const TCalibrated Calibrated = Calibrate(Recording("affine", ".evemu"), Expectation.FScreen);
    ExpectTapsAndRefusals(Calibrated, Expectation);
    // The marker includes the opening quote, so that the first word after it is a bare number. Six
    // numbers are the two rows of libinput's affine matrix; the identity is 1 0 0 0 1 0.
    const std::vector<double> Numbers =
        NumbersAfter(Setting(Calibrated.FRecord, TSettingFormat::Libinput), "LIBINPUT_CALIBRATION_MATRIX}=\"", 6);
    TLibinputMatrix Matrix;
    std::copy(Numbers.begin(), Numbers.end(), Matrix.begin());
    ExpectWithinAPixel(TLibinputOutput(Matrix, Calibrated.FRecord.FReadings.FAxes, Expectation.FScreen),
                       Expectation.FPoints);
}

// The same way as for the affine panel, but by the X server's matrix, whose third row lets it
// carry a perspective. The verdict's test below shows the six numbers of libinput missing the
// tolerance on this recording.
TEST(Replay, PerspectivePanelGivesAnXinputCommandThatTheXServerAppliesWithinAPixelOfTheMap)
{
    const TExpectation Expectation = ReadExpectation("perspective");
    const TCalibrated Calibrated = Calibrate(Recording("perspective", ".evemu"), Expectation.FScreen);
    ExpectTapsAndRefusals(Calibrated, Expectation);
    // The command gives the matrix as nine separate words after the quoted property name, row by
    // row. The marker ends with the blank after that name, so the first word read is the first
    // number.
    const std::vector<double> Numbers = NumbersAfter(Setting(Calibrated.FRecord, TSettingFormat::Xinput),
                                                     "'Coordinate Transformation Matrix' ", 9);
    TXTransformMatrix Matrix;
    std::copy(Numbers.begin(), Numbers.end(), Matrix.begin());
    ExpectWithinAPixel(TXServerOutput(Matrix, Calibrated.FRecord.FReadings.FAxes, Expectation.FScreen),
                       Expectation.FPoints);
}

// The touchscreen's monitor at 1920, 140 in a desktop of 3200 x 1080.
TCalibrateOptions PlacedInADesktop()
{
    // The tests that use these options hand the stack a TDesktopPlacement with the same numbers,
    // 1920, 140 and 3200 x 1080. The two must be changed together, or the matrix is written for
    // one desktop and applied in another.
    TCalibrateOptions Options;
    Options.FScreenAt = TEckenrichterPoint{1920, 140};
    Options.FDesktop = TScreenSize{3200, 1080};
    return Options;
}

// Lets ExpectWithinAPixel, which calls Pixel, test a matrix written for a desktop against the same
// points as one written for a single screen.
class TPlacedOutput {
public:
    TPlacedOutput(const TXTransformMatrix& Matrix, const TDeviceAxes& Axes, const TDesktopPlacement& Placement)
        : FOutput(Matrix, Axes, Placement)
    {
    }
    // ScreenPixel answers in the touchscreen's own pixels, as the map's points are. With the
    // screen at 1920, 140, its pixel 10, 20 is 1930, 160 of the desktop, and comparing that with
    // the map would be off by the whole offset.
    TEckenrichterPoint Pixel(int32_t U, int32_t V) const { return FOutput.ScreenPixel(U, V); }

private:
    TXServerOutput FOutput;
};

// Uses the recording and points of the single-screen test above, so the only thing that differs is
// the placement: it goes into the matrix when the setting is written and comes out again when it
// is applied.
TEST(Replay, XinputCommandPlacedInADesktopOfSeveralMonitorsLandsOnTheTouchscreensMonitor)
{
    const TExpectation Expectation = ReadExpectation("perspective");
    const TCalibrated Calibrated = Calibrate(Recording("perspective", ".evemu"), Expectation.FScreen);
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done);
    const std::vector<double> Numbers =
        NumbersAfter(Setting(Calibrated.FRecord, TSettingFormat::Xinput, PlacedInADesktop()),
                     "'Coordinate Transformation Matrix' ", 9);
    TXTransformMatrix Matrix;
    std::copy(Numbers.begin(), Numbers.end(), Matrix.begin());
    // The placement undoes what PlacedInADesktop put into the matrix, so the points still compare
    // to within a pixel of the screen itself.
    ExpectWithinAPixel(TPlacedOutput(Matrix, Calibrated.FRecord.FReadings.FAxes, {1920, 140, {3200, 1080}}),
                       Expectation.FPoints);
}

// A panel whose readings run below 0, and one mounted a quarter turn round:
// each stack's setting, applied as the stack applies it, lands within a
// pixel of the panel's affine map.
TEST(Replay, ResistiveAndRotatedPanelsGiveSettingsThatEveryStackAppliesWithinAPixelOfTheMap)
{
    for (const std::string Name : {"resistive", "rotated"}) {
        SCOPED_TRACE(Name);
        const TExpectation Expectation = ReadExpectation(Name);
        const TCalibrated Calibrated = Calibrate(Recording(Name, ".evemu"), Expectation.FScreen);
        ExpectTapsAndRefusals(Calibrated, Expectation);
        const TCalibrationRecord& Record = Calibrated.FRecord;
        const TDeviceAxes& Axes = Record.FReadings.FAxes;

        // The three stacks are tried in turn on one calibration. Each gets the readings in the
        // device's own units with the axes as recorded, so a minimum below 0 has to be allowed for
        // by the setting or the stack and not by this test.
        const std::vector<double> Libinput =
            NumbersAfter(Setting(Record, TSettingFormat::Libinput), "LIBINPUT_CALIBRATION_MATRIX}=\"", 6);
        TLibinputMatrix LibinputMatrix;
        std::copy(Libinput.begin(), Libinput.end(), LibinputMatrix.begin());
        ExpectWithinAPixel(TLibinputOutput(LibinputMatrix, Axes, Expectation.FScreen), Expectation.FPoints);

        // A pointercal is bare numbers without a marker: the coefficients, then the width and
        // height of the screen. "1 0 0 0 1 0 1 1280 800" is seven coefficients, the last of them
        // tslib's divisor, for a screen of 1280 x 800.
        std::istringstream Pointercal(Setting(Record, TSettingFormat::Pointercal));
        TPointercal Read{};
        for (int32_t& Coefficient : Read.FCoefficients)
            Pointercal >> Coefficient;
        Pointercal >> Read.FWidth >> Read.FHeight;
        // A word that is missing or is no whole number makes the stream fail, and it stays failed
        // through the later reads, so one check after the last number covers them all.
        ASSERT_TRUE(Pointercal) << Pointercal.str();
        ExpectWithinAPixel(TTslibOutput(Read), Expectation.FPoints);

        const std::vector<double> XServer =
            NumbersAfter(Setting(Record, TSettingFormat::Xinput), "'Coordinate Transformation Matrix' ", 9);
        TXTransformMatrix XMatrix;
        std::copy(XServer.begin(), XServer.end(), XMatrix.begin());
        ExpectWithinAPixel(TXServerOutput(XMatrix, Axes, Expectation.FScreen), Expectation.FPoints);
    }
}

// The xorg.conf.d section holds the xinput command's nine numbers, byte for
// byte, on one screen and placed in a desktop of several monitors.
TEST(Replay, XorgSectionHoldsTheXinputCommandsMatrix)
{
    const TExpectation Expectation = ReadExpectation("rotated");
    const TCalibrated Calibrated = Calibrate(Recording("rotated", ".evemu"), Expectation.FScreen);
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done);
    const TCalibrateOptions Placed = PlacedInADesktop();
    // The default options stand for a single screen. Both rounds use one calibration, so the two
    // forms are written from the same fit and can be compared as text, without any allowance for
    // rounding.
    for (const TCalibrateOptions& Options : {TCalibrateOptions{}, Placed}) {
        const std::string Command = Setting(Calibrated.FRecord, TSettingFormat::Xinput, Options);
        const std::string Section = Setting(Calibrated.FRecord, TSettingFormat::Xorg, Options);
        const std::string Marker = "'Coordinate Transformation Matrix' ";
        // The rest of the command from its first number on, with the line's end still attached.
        // The comparison below takes one character off to drop that, since in the section a
        // closing quote follows the ninth number.
        const std::string Numbers = Command.substr(Command.find(Marker) + Marker.size());
        EXPECT_NE(Section.find("\n    Option \"TransformationMatrix\" \"" + Numbers.substr(0, Numbers.size() - 1) +
                               "\"\nEndSection\n"),
                  std::string::npos)
            << Section;
        // The section picks its device by the name the recording gives it, so the name has to be
        // there whole and on a line of its own.
        EXPECT_NE(Section.find("\n    MatchProduct \"Eckenrichter rotated panel\"\n"), std::string::npos) << Section;
    }
    // Placed in the desktop, the matrix is another.
    EXPECT_NE(Setting(Calibrated.FRecord, TSettingFormat::Xorg, Placed),
              Setting(Calibrated.FRecord, TSettingFormat::Xorg));
}

// How far a pixel is from the pixel of the tap's cross, the measure the report uses: 3 across and
// 4 down is 5. It counts from pixel to pixel, without the half pixel that the fitting test adds
// for a pixel's centre.
double DistanceFromCross(TEckenrichterPoint Pixel, const TTakenTap& Tap)
{
    // The differences are squared in 64 bits: one of 50000 pixels squares to 2.5 billion, more
    // than 32 signed bits hold. The sum stays exact, so equal pixels give equal distances to the
    // last bit.
    const int64_t DX = Pixel.X - Tap.FCross.FX, DY = Pixel.Y - Tap.FCross.FY;
    return std::sqrt(static_cast<double>(DX * DX + DY * DY));
}

// Where each stack puts Tap with the setting of Format as written, fitted
// to every tap or all but LeftOut: the numbers read back from its text.
double StackDistance(const TCalibrationRecord& Record, TSettingFormat Format, const TTakenTap& Tap,
                     std::optional<size_t> LeftOut)
{
    const std::string Text = Setting(Record, Format, {}, LeftOut);
    const TDeviceAxes& Axes = Record.FReadings.FAxes;
    // A stack reads the device itself, so the tap goes in as FDevice. FRaw is for the correction,
    // and on a panel whose readings are shifted it is another number.
    const int32_t U = Tap.FDevice.X, V = Tap.FDevice.Y;
    if (Format == TSettingFormat::Libinput) {
        const std::vector<double> Numbers = NumbersAfter(Text, "LIBINPUT_CALIBRATION_MATRIX}=\"", 6);
        TLibinputMatrix Matrix;
        std::copy(Numbers.begin(), Numbers.end(), Matrix.begin());
        return DistanceFromCross(TLibinputOutput(Matrix, Axes, Record.FScreen).Pixel(U, V), Tap);
    }
    if (Format == TSettingFormat::Xinput) {
        const std::vector<double> Numbers = NumbersAfter(Text, "'Coordinate Transformation Matrix' ", 9);
        TXTransformMatrix Matrix;
        std::copy(Numbers.begin(), Numbers.end(), Matrix.begin());
        return DistanceFromCross(TXServerOutput(Matrix, Axes, Record.FScreen).Pixel(U, V), Tap);
    }
    // Whatever is neither libinput's form nor xinput's is read as a pointercal, so a caller may
    // pass only these three formats.
    std::istringstream Words(Text);
    TPointercal Pointercal;
    for (int32_t& Coefficient : Pointercal.FCoefficients)
        Words >> Coefficient;
    Words >> Pointercal.FWidth >> Pointercal.FHeight;
    EXPECT_TRUE(Words) << Text;
    return DistanceFromCross(TTslibOutput(Pointercal).Pixel(U, V), Tap);
}

// The report works its figures out without going through text; this test goes through it, by
// StackDistance, and asks for exactly the same number. That holds only if writing and reading back
// the setting leaves each tap in the same pixel.
TEST(Replay, EachStacksColumnIsWhereTheStackPutsTheTapWithTheSettingWritten)
{
    // Each form of setting with the column that speaks for its stack. The X server is here once:
    // the test above shows that the xorg section holds the command's numbers.
    const std::pair<TSettingFormat, TSettingModel> Stacks[] = {{TSettingFormat::Libinput, TSettingModel::Libinput},
                                                               {TSettingFormat::Xinput, TSettingModel::XServer},
                                                               {TSettingFormat::Pointercal, TSettingModel::Tslib}};
    for (const char* Name : {"affine", "perspective", "bowed"}) {
        const TCalibrated Calibrated = Calibrate(Recording(Name, ".evemu"), ReadExpectation(Name).FScreen);
        ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done) << Name;
        const TCalibrationRecord& Record = Calibrated.FRecord;
        const TCalibrationFigures Figures = CalibrationFigures(Record, SettingsOfTaps(Record));
        for (const auto& [Format, Model] : Stacks) {
            const TModelFigures& Column = Figures[Model];
            ASSERT_EQ(Column.FFitted.size(), Record.FTaken.size());
            for (size_t Index = 0; Index < Record.FTaken.size(); ++Index) {
                const TTakenTap& Tap = Record.FTaken[Index];
                SCOPED_TRACE(std::string(Name) + " " + Tap.FCross.FName + " column " +
                             std::to_string(static_cast<int>(Model)));
                ASSERT_TRUE(Column.FFitted[Index]);
                // Compared for equality, not nearness: both sides are distances between whole
                // pixels, so a difference in the last bits of a matrix either moves the tap to
                // another pixel or does not show at all.
                EXPECT_EQ(*Column.FFitted[Index], StackDistance(Record, Format, Tap, std::nullopt));
                // The corners come first among the taps and have no figure with themselves left
                // out, so the column is empty there. For the others the setting is fitted again
                // without the tap and measured at it, which shows how it does at a place it was
                // not fitted to.
                if (Index < CornerCrosses) {
                    EXPECT_FALSE(Column.FLeftOut[Index]);
                    continue;
                }
                ASSERT_TRUE(Column.FLeftOut[Index]);
                EXPECT_EQ(*Column.FLeftOut[Index], StackDistance(Record, Format, Tap, Index));
            }
        }
    }
}

// The correction is worked out from the four corners alone. Leaving out another tap cannot change
// it, so for those taps the left-out figure equals the fitted one, and the corners have none.
TEST(Replay, TheCorrectionsColumnsAreTheCorrectionThroughTheCornersWithTapsLeftOutOrNot)
{
    const TCalibrated Calibrated = Calibrate(Recording("bowed", ".evemu"), ReadExpectation("bowed").FScreen);
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done);
    const TCalibrationRecord& Record = Calibrated.FRecord;
    const TCalibrationFigures Figures = CalibrationFigures(Record, SettingsOfTaps(Record));
    for (const auto& [Method, Model] : {std::pair{ECKENRICHTER_BARYCENTRIC, TSettingModel::Barycentric},
                                        std::pair{ECKENRICHTER_PERSPECTIVE, TSettingModel::Perspective}}) {
        // The setup is copied because the record's own was made for the perspective method. Only
        // Method changes: both corrections go through the same four corners.
        TEckenrichterSetup Setup = Record.FSetup;
        Setup.Method = Method;
        TEckenrichterCorrection Correction;
        ASSERT_EQ(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE);
        for (size_t Index = 0; Index < Record.FTaken.size(); ++Index) {
            const TTakenTap& Tap = Record.FTaken[Index];
            // The correction takes FRaw, not FDevice as the stacks do. The bowed recording has a
            // shift of 2, so a mix-up of the two would show in the distances.
            const double Distance = DistanceFromCross(EckenrichterCorrect(&Correction, Tap.FRaw.X, Tap.FRaw.Y), Tap);
            EXPECT_EQ(Figures[Model].FFitted[Index], Distance) << Tap.FCross.FName;
            EXPECT_EQ(Figures[Model].FLeftOut[Index], Index < CornerCrosses ? std::nullopt : std::optional(Distance))
                << Tap.FCross.FName;
        }
    }
}

// The sum of the squared distances on the screen from each tap's aim, the
// centre of its cross's pixel, to where the maps behind the settings carry
// its reading: with the maps fitted to the taps, the least any such map
// leaves, below that of the maps fitted to the correction's table.
TEST(Replay, MapsFittedToEveryTapLeaveLessAtTheTapsThanThoseFittedToTheCorrection)
{
    const auto Squared = [](const TStackSettings& Settings, const TTakenTap& Tap) {
        // The aim is the middle of the cross's pixel: pixel 100 reaches from 100 to 101, so a map
        // that carries the reading to 100.5 leaves nothing.
        const double U = Tap.FDevice.X, V = Tap.FDevice.Y, X = Tap.FCross.FX + 0.5, Y = Tap.FCross.FY + 0.5;
        const TScreenPosition Affine = Settings.FAffine.At(U, V);
        const auto& F = Settings.FProjective.F;
        // The projective map gives three sums for a reading, and the position is the first two
        // divided by the third. With a bottom row of 0 0 1 the divisor is 1 for every reading, and
        // the map is an affine one.
        const double W = F[2][0] * U + F[2][1] * V + F[2][2];
        const double PX = (F[0][0] * U + F[0][1] * V + F[0][2]) / W, PY = (F[1][0] * U + F[1][1] * V + F[1][2]) / W;
        // The affine map's square comes first and the projective one's second; the sums below take
        // them by that order.
        return std::pair{std::pow(Affine.FX - X, 2) + std::pow(Affine.FY - Y, 2),
                         std::pow(PX - X, 2) + std::pow(PY - Y, 2)};
    };
    for (const char* Name : {"affine", "perspective", "bowed"}) {
        const TCalibrated Calibrated = Calibrate(Recording(Name, ".evemu"), ReadExpectation(Name).FScreen);
        ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done) << Name;
        const TCalibrationRecord& Record = Calibrated.FRecord;
        // Two fits from one calibration: the first aims at the taps themselves, the second at the
        // correction, which goes through the corners and knows nothing of the other taps.
        const TStackSettings Taps = SettingsOfTaps(Record);
        const TStackFit Table = FitStacks(Record.FSetup, Record.FScreen, Record.FReadings);
        double TapsAffine = 0, TapsProjective = 0, TableAffine = 0, TableProjective = 0;
        for (const TTakenTap& Tap : Record.FTaken) {
            TapsAffine += Squared(Taps, Tap).first;
            TapsProjective += Squared(Taps, Tap).second;
            TableAffine += Squared(Table, Tap).first;
            TableProjective += Squared(Table, Tap).second;
        }
        // Equal sums fail too. A fit that quietly took its points from the correction would leave
        // the same sums on both sides and be caught here.
        EXPECT_LT(TapsAffine, TableAffine) << Name;
        EXPECT_LT(TapsProjective, TableProjective) << Name;
    }
}

TEST(Replay, TheVerdictJudgesTheLargestDistanceOfTheFormAskedForAndNamesTheFormsThatWouldMeetIt)
{
    // A form asked for and what is expected of it. Model is the column the verdict should judge
    // by; Instead is how many other forms should be named as meeting the tolerance where this one
    // does not.
    struct Case {
        const char* Recording;
        TSettingFormat Format;
        int32_t Method;
        TSettingModel Model;
        bool Within;
        size_t Instead;
    };
    // For the stacks' own forms the format alone settles the column. Table and Setup carry the
    // correction itself, so there the method decides between the barycentric and the perspective
    // column.
    const Case Cases[] = {
        {"affine", TSettingFormat::Libinput, ECKENRICHTER_PERSPECTIVE, TSettingModel::Libinput, true, 0},
        {"affine", TSettingFormat::Table, ECKENRICHTER_BARYCENTRIC, TSettingModel::Barycentric, true, 0},
        {"perspective", TSettingFormat::Libinput, ECKENRICHTER_PERSPECTIVE, TSettingModel::Libinput, false, 3},
        {"perspective", TSettingFormat::Pointercal, ECKENRICHTER_PERSPECTIVE, TSettingModel::Tslib, false, 3},
        {"perspective", TSettingFormat::Xinput, ECKENRICHTER_PERSPECTIVE, TSettingModel::XServer, true, 0},
        {"perspective", TSettingFormat::Xorg, ECKENRICHTER_PERSPECTIVE, TSettingModel::XServer, true, 0},
        {"perspective", TSettingFormat::Setup, ECKENRICHTER_PERSPECTIVE, TSettingModel::Perspective, true, 0},
        // The barycentric correction bends where the panel does not; the
        // perspective one would meet it, on the device or in the filter.
        {"perspective", TSettingFormat::Setup, ECKENRICHTER_BARYCENTRIC, TSettingModel::Barycentric, false, 3},
        {"bowed", TSettingFormat::Libinput, ECKENRICHTER_PERSPECTIVE, TSettingModel::Libinput, false, 0},
        {"bowed", TSettingFormat::Xorg, ECKENRICHTER_PERSPECTIVE, TSettingModel::XServer, false, 0},
    };
    for (const Case& C : Cases) {
        const TCalibrated Calibrated = Calibrate(Recording(C.Recording, ".evemu"), ReadExpectation(C.Recording).FScreen);
        ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done) << C.Recording;
        TCalibrationRecord Record = Calibrated.FRecord;
        // The method is put in before the figures are worked out, on a copy of the record, and the
        // same method is given to the verdict. Otherwise the two would speak of different
        // corrections.
        Record.FSetup.Method = C.Method;
        const TCalibrationFigures Figures = CalibrationFigures(Record, SettingsOfTaps(Record));
        const TVerdict Verdict = JudgeCalibration(Figures, C.Format, C.Method, DefaultTolerance(Record.FScreen));
        double Largest = 0;
        // The test finds the largest distance for itself, from both of the form's columns, fitted
        // and left out. The corners have no left-out figure and count as 0 there, which cannot
        // raise the largest.
        for (const auto* Column : {&Figures[C.Model].FFitted, &Figures[C.Model].FLeftOut})
            for (const std::optional<double>& Figure : *Column)
                Largest = std::max(Largest, Figure.value_or(0));
        const std::string Name = std::string(C.Recording) + " " + Verdict.FAsked;
        EXPECT_EQ(Verdict.FLargest, Largest) << Name;
        EXPECT_EQ(Verdict.FTolerance, 8) << Name;
        EXPECT_EQ(Verdict.Within(), C.Within) << Name;
        EXPECT_EQ(Verdict.FInstead.size(), C.Instead) << Name;
        // Beyond it, where no form would meet it, every form offered but the
        // one asked for.
        const size_t Offered = C.Model == TSettingModel::XServer ? 2 : 3;
        // The condition reads as (Within or Instead > 0) ? 0 : Offered. Libinput on the bowed
        // panel misses and nothing else would do, so 3 forms are weighed; on the perspective panel
        // it misses too, but 3 others would do, so none are.
        EXPECT_EQ(Verdict.FWeighed.size(), C.Within || C.Instead > 0 ? 0 : Offered) << Name;
        // Within a tolerance of the largest distance, beyond one just below
        // it.
        EXPECT_TRUE(JudgeCalibration(Figures, C.Format, C.Method, Largest).Within()) << Name;
        // A largest distance of 0 has no tolerance just below it: nextafter from 0 towards 0 is 0
        // again, and the calibration would rightly be within it.
        if (Largest > 0) {
            EXPECT_FALSE(JudgeCalibration(Figures, C.Format, C.Method, std::nextafter(Largest, 0.0)).Within())
                << Name;
        }
    }
}

// A misclick made twice in the same place is taken the second time, as a panel that is bowed can
// really put a tap far from where the corners' map expects it. The recording's expectations list
// the refusal and the tap.
TEST(Replay, BowedPanelTakesAMisclickRepeatedAtTheSamePlaceAndShiftsItsReadings)
{
    const TExpectation Expectation = ReadExpectation("bowed");
    const TCalibrated Calibrated = Calibrate(Recording("bowed", ".evemu"), Expectation.FScreen);
    ExpectTapsAndRefusals(Calibrated, Expectation);
    // A shift other than 0 makes FRaw and FDevice differ, which is why the tests that must tell
    // the two apart use this recording as well.
    EXPECT_EQ(Calibrated.FRecord.FReadings.FShift, 2);
    EXPECT_EQ(Calibrated.FRecord.FSetup.RawSize, 25000);
}

TEST(Replay, RecordingWrittenWhileReplayingReplaysTheSame)
{
    const TExpectation Expectation = ReadExpectation("perspective");
    // gtest's temporary directory ends in its own separator, so the name is added straight after
    // it.
    const std::string Copy = ::testing::TempDir() + "calibrate-recorded.evemu";
    // The replay that writes the copy lives inside Calibrate and is gone when it returns, so the
    // copy is finished before the next line opens it.
    const TCalibrated First = Calibrate(Recording("perspective", ".evemu"), Expectation.FScreen, Copy);
    const TCalibrated Again = Calibrate(Copy, Expectation.FScreen);
    // The copy is held against the script's expectations, not just against the first run, so a
    // mistake that both runs shared would still fail.
    ExpectTapsAndRefusals(Again, Expectation);
    EXPECT_EQ(Again.FRecord.FDeviceName, First.FRecord.FDeviceName);
    // An axis that starts at 50 and not at 0 shows that the copy carries the device's ranges along
    // with its events.
    EXPECT_EQ(Again.FRecord.FReadings.FAxes.FY.FMinimum, 50);
    std::remove(Copy.c_str());
}

// What the window is handed: each prompt and the result.
class TShownDisplay : public TNoDisplay {
public:
    using TNoDisplay::TNoDisplay;
    // Keeps a copy of the prompt, since the tests look at the prompts after the flow has returned.
    // A cross asked for again after a refusal is in the list twice.
    void Show(const TCrossPrompt& Prompt) override { FPrompts.push_back(Prompt); }
    void ShowResult(const TResultScreen& Result) override { FResult = Result; }

    std::vector<TCrossPrompt> FPrompts;
    std::optional<TResultScreen> FResult;
};

// Each prompt marks the taps taken before it: at their crosses until the
// fourth corner is in, then where the correction by the method asked for
// puts each raw tap, with its distance; a check's where its stack lands
// each, with its distance.
TEST(Marks, EachPromptMarksTheTapsTakenWhereTheCorrectionOrTheStackPutsThem)
{
    const TExpectation Expectation = ReadExpectation("perspective");
    // One replay for each method, as a replay is used up by the flow that reads it. The taps are
    // the same both times; the marks move with the method.
    for (const int32_t Method : {ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_PERSPECTIVE}) {
        std::string Error;
        const std::unique_ptr<TEvemuReplay> Replay = TEvemuReplay::Open(Recording("perspective", ".evemu"), Error);
        ASSERT_TRUE(Replay) << Error;
        const TRawReadings Readings = RawReadingsOf(Replay->Device().FAxes);
        TShownDisplay Display(Expectation.FScreen);
        TCalibrationSession Session(Expectation.FScreen, 9, Replay->Device().FAxes, Readings.RawSize());
        // The flow calls this for its prompts with the session as it then stands, so the marks
        // depend on the taps taken so far. The lambda holds references to the method and the
        // readings, which outlive the run.
        const TMarking Marks = [&](const TCalibrationSession& Taken) {
            return CalibrationMarks(Taken, Method, Readings.RawSize());
        };
        ASSERT_EQ(RunCalibration(*Replay, Display, Session, Readings, {}, Marks).FEnd, TFlowEnd::Done);
        const std::vector<TTakenTap>& Taken = Session.Taken();
        // Made from all the taps once the run is over, yet it serves for the earlier prompts too:
        // the setup rests on the corners, which are the first four taps and do not change after
        // that.
        TEckenrichterSetup Setup = SetupOfTaps(Method, Readings.RawSize(), Taken);
        TEckenrichterCorrection Correction;
        ASSERT_EQ(EckenrichterPrepare(&Setup, &Correction).Fault, ECKENRICHTER_USABLE);
        const TMarkModel Model = Method == ECKENRICHTER_BARYCENTRIC ? TMarkModel::Barycentric
                                                                    : TMarkModel::Perspective;
        // The refused tap at the centre asks for it twice.
        ASSERT_EQ(Display.FPrompts.size(), Taken.size() + 1);
        for (const TCrossPrompt& Prompt : Display.FPrompts) {
            // Counts the taps taken before the prompt's cross. The run is Done, so each prompted
            // cross is among the taps and the search ends. Both prompts for the centre give the
            // same count: the refused tap between them leaves no mark.
            size_t Before = 0;
            while (Taken[Before].FCross.FName != Prompt.FName)
                ++Before;
            ASSERT_EQ(Prompt.FMarks.size(), Before) << Prompt.FName;
            for (size_t Index = 0; Index < Before; ++Index) {
                const TTapMark& Mark = Prompt.FMarks[Index];
                const TTakenTap& Tap = Taken[Index];
                SCOPED_TRACE(Prompt.FName + " marks " + Tap.FCross.FName);
                EXPECT_EQ(Mark.FModel, Model);
                // With 3 taps taken there is no correction yet, and the marks lie on the crosses
                // without a distance. With 4 there is one, and the corners' own marks move to
                // where it puts them and get their distances too.
                if (Before < CornerCrosses) {
                    EXPECT_EQ(Mark.FX, Tap.FCross.FX);
                    EXPECT_EQ(Mark.FY, Tap.FCross.FY);
                    EXPECT_FALSE(Mark.FDistance);
                    continue;
                }
                const TEckenrichterPoint Pixel = EckenrichterCorrect(&Correction, Tap.FRaw.X, Tap.FRaw.Y);
                EXPECT_EQ(Mark.FX, Pixel.X);
                EXPECT_EQ(Mark.FY, Pixel.Y);
                // The distance is from the mark's whole pixel to the cross's, not from the
                // correction's position before rounding, so a mark drawn on its cross reads 0.
                EXPECT_EQ(Mark.FDistance, std::hypot(Pixel.X - Tap.FCross.FX, Pixel.Y - Tap.FCross.FY));
            }
        }
    }
}

TEST(Marks, TheResultScreenMarksEveryTapWhereEachModelPutsIt)
{
    const TCalibrated Calibrated = Calibrate(Recording("bowed", ".evemu"), ReadExpectation("bowed").FScreen);
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done);
    const TCalibrationRecord& Record = Calibrated.FRecord;
    const TModelPixels Pixels(Record, SettingsOfTaps(Record));
    // The verdict's text is passed through as it is, so any words will do here. The pixels come
    // from the same settings as the report's figures.
    const TResultScreen Result = CalibrationResult(Record, Pixels, "the verdict");
    EXPECT_EQ(Result.FVerdict, "the verdict");
    ASSERT_EQ(Result.FCrosses.size(), 9u);
    for (size_t Index = 0; Index < 9; ++Index) {
        EXPECT_EQ(Result.FCrosses[Index].X, Record.FTaken[Index].FCross.FX);
        EXPECT_EQ(Result.FCrosses[Index].Y, Record.FTaken[Index].FCross.FY);
    }
    // The order matters: the marks and the legend are expected grouped by model in just this
    // order.
    const std::pair<TSettingModel, TMarkModel> Models[] = {{TSettingModel::Libinput, TMarkModel::Libinput},
                                                           {TSettingModel::XServer, TMarkModel::XServer},
                                                           {TSettingModel::Barycentric, TMarkModel::Barycentric},
                                                           {TSettingModel::Perspective, TMarkModel::Perspective},
                                                           {TSettingModel::Tslib, TMarkModel::Tslib}};
    // Five models with nine taps each make 45 marks, one model's nine after the other's.
    ASSERT_EQ(Result.FMarks.size(), 5 * Record.FTaken.size());
    ASSERT_EQ(Result.FLegend.size(), 5u);
    size_t Mark = 0;
    for (const auto& [Setting, Look] : Models) {
        // Mark is 0, 9, 18, 27 and 36 when a model's turn begins, so divided by nine it is the
        // model's place in the legend, 0 to 4.
        EXPECT_EQ(Result.FLegend[Mark / 9].FModel, Look);
        for (const TTakenTap& Tap : Record.FTaken) {
            const std::optional<TEckenrichterPoint> Pixel = Pixels.Pixel(Setting, Tap);
            ASSERT_TRUE(Pixel);
            EXPECT_EQ(Result.FMarks[Mark].FModel, Look);
            EXPECT_EQ(Result.FMarks[Mark].FX, Pixel->X);
            EXPECT_EQ(Result.FMarks[Mark].FY, Pixel->Y);
            ++Mark;
        }
    }
}

// What a check gave. FLanded runs parallel to FTaken: the entry at an index is the pixel where the
// stack puts the tap at that index.
struct TChecked {
    TFlowResult FFlow;
    std::vector<TTakenTap> FTaken;
    std::vector<TEckenrichterPoint> FLanded;
    std::vector<TCrossPrompt> FPrompts;
};

// Reads a setting's text as the check does a file's. Path opens nothing: it is the name by which
// errors and the stack's description speak of the setting, so tests that look at those give one.
TSettingFile SettingFile(const std::string& Text, const std::string& Path = "setting")
{
    TSettingFile File{Path, {}};
    std::string Error;
    EXPECT_TRUE(ReadSetting(Text, File.FSetting, Error)) << Error << '\n' << Text;
    return File;
}

// A check of recording Name with Settings, through the flow.
TChecked Check(const std::string& Name, TScreenSize Screen, const std::vector<TSettingFile>& Settings,
               const std::optional<TDesktopPlacement>& Placement = std::nullopt)
{
    std::string Error;
    const std::unique_ptr<TEvemuReplay> Replay = TEvemuReplay::Open(Recording(Name, ".evemu"), Error);
    EXPECT_TRUE(Replay) << Error;
    if (!Replay)
        return {};
    const TTouchDevice& Device = Replay->Device();
    // The settings and the placement must go together and belong to this device; if not, there is
    // no stack and Error says why. With no settings at all the stack is libinput without a
    // calibration.
    const std::optional<TCheckedStack> Stack =
        TCheckedStack::Of(Settings, Device.FName, Device.FAxes, Screen, Placement, Error);
    EXPECT_TRUE(Stack) << Error;
    if (!Stack)
        return {};
    const TRawReadings Readings = RawReadingsOf(Device.FAxes);
    // The difference from a calibration: the session is told how to turn a reading into a pixel,
    // and judges where taps land by the stack and not by a correction through the corners. It
    // holds a reference to Stack, which is declared first and so outlives it.
    TCalibrationSession Session(Screen, 9, Device.FAxes, Readings.RawSize(),
                                [&](TEckenrichterPoint Reading) { return Stack->Pixel(Reading); });
    TShownDisplay Display(Screen);
    // The values in braces are evaluated from left to right, so the flow has run before the taps
    // and prompts are copied out. Moving a field of TChecked ahead of FFlow would copy them while
    // they are still empty.
    TChecked Checked{RunCalibration(*Replay, Display, Session, Readings, {}, CheckMarks), Session.Taken(), {},
                     Display.FPrompts};
    for (const TTakenTap& Tap : Session.Taken())
        Checked.FLanded.push_back(Session.Landed(Tap));
    return Checked;
}

// A check with the setting the calibrator wrote lands each tap where the
// calibration's report put it for that stack: the text read back as the
// stack reads it, applied as the stack applies it. The check takes the same
// taps: it refuses the calibration's misclicks by where they land (but for
// the bowed panel's, which only the corners' map sends far).
TEST(Check, EachSettingWrittenLandsTheTapsWhereTheCalibrationPutThem)
{
    const std::pair<TSettingFormat, TSettingModel> Formats[] = {{TSettingFormat::Libinput, TSettingModel::Libinput},
                                                                {TSettingFormat::Xinput, TSettingModel::XServer},
                                                                {TSettingFormat::Xorg, TSettingModel::XServer},
                                                                {TSettingFormat::Pointercal, TSettingModel::Tslib}};
    for (const char* Name : {"affine", "perspective", "resistive", "rotated"}) {
        const TExpectation Expectation = ReadExpectation(Name);
        const TCalibrated Calibrated = Calibrate(Recording(Name, ".evemu"), Expectation.FScreen);
        ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done) << Name;
        const TCalibrationRecord& Record = Calibrated.FRecord;
        const TStackSettings Fit = SettingsOfTaps(Record);
        const TModelPixels Pixels(Record, Fit);
        for (const auto& [Format, Model] : Formats) {
            TCalibrateOptions Options;
            Options.FFormat = Format;
            std::string Text, Error;
            // A form that cannot be written for this panel is passed over here, not failed; the
            // tests above check the writing, this one what a written setting does.
            if (!SettingText(Options, Record, Fit, Text, Error))
                continue;
            SCOPED_TRACE(std::string(Name) + ": " + Text);
            const TChecked Checked = Check(Name, Expectation.FScreen, {SettingFile(Text)});
            ASSERT_EQ(Checked.FFlow.FEnd, TFlowEnd::Done) << Checked.FFlow.FError;
            ASSERT_EQ(Checked.FTaken.size(), Record.FTaken.size());
            for (size_t Index = 0; Index < Record.FTaken.size(); ++Index) {
                const TTakenTap& Tap = Record.FTaken[Index];
                EXPECT_EQ(Checked.FTaken[Index].FCross.FName, Tap.FCross.FName);
                // Taking the same crosses is not enough: had the check refused or accepted another
                // touch, a cross could hold a different reading, and the comparison of pixels
                // below would be between different taps.
                EXPECT_EQ(Checked.FTaken[Index].FDevice.X, Tap.FDevice.X) << Tap.FCross.FName;
                EXPECT_EQ(Checked.FTaken[Index].FDevice.Y, Tap.FDevice.Y) << Tap.FCross.FName;
                const std::optional<TEckenrichterPoint> Pixel = Pixels.Pixel(Model, Tap);
                ASSERT_TRUE(Pixel);
                EXPECT_EQ(Checked.FLanded[Index].X, Pixel->X) << Tap.FCross.FName;
                EXPECT_EQ(Checked.FLanded[Index].Y, Pixel->Y) << Tap.FCross.FName;
            }
            // The last prompt marks every tap but its own, where it landed.
            const TCrossPrompt& Last = Checked.FPrompts.back();
            // The last prompt goes out before its own tap is taken, so of nine taps it marks
            // eight.
            ASSERT_EQ(Last.FMarks.size(), Record.FTaken.size() - 1);
            // Adding 1 on the left stops the loop before the last tap without subtracting from an
            // unsigned size, which would wrap for an empty list.
            for (size_t Index = 0; Index + 1 < Record.FTaken.size(); ++Index) {
                EXPECT_EQ(Last.FMarks[Index].FModel, TMarkModel::Stack);
                EXPECT_EQ(Last.FMarks[Index].FX, Checked.FLanded[Index].X);
                EXPECT_EQ(Last.FMarks[Index].FDistance,
                          DistanceFromCross(Checked.FLanded[Index], Checked.FTaken[Index].FCross));
            }
        }
    }
}

// Without a setting libinput puts the affine panel's taps where its plain
// scaling does, far from the crosses.
TEST(Check, WithoutASettingLibinputPlacesTheTapsUncalibrated)
{
    const TExpectation Expectation = ReadExpectation("affine");
    const TChecked Checked = Check("affine", Expectation.FScreen, {});
    ASSERT_EQ(Checked.FFlow.FEnd, TFlowEnd::Done) << Checked.FFlow.FError;
    // Libinput's plain scaling, spelled out by hand: the identity matrix and the panel's axes from
    // 0 to 4095. The check got no setting, so its stack has to come to the same pixels by itself.
    const TLibinputOutput Plain({1, 0, 0, 0, 1, 0}, {{0, 4095}, {0, 4095}}, Expectation.FScreen);
    double Largest = 0;
    for (size_t Index = 0; Index < Checked.FTaken.size(); ++Index) {
        const TEckenrichterPoint Pixel = Plain.Pixel(Checked.FTaken[Index].FDevice.X, Checked.FTaken[Index].FDevice.Y);
        EXPECT_EQ(Checked.FLanded[Index].X, Pixel.X);
        EXPECT_EQ(Checked.FLanded[Index].Y, Pixel.Y);
        Largest = std::max(Largest, DistanceFromCross(Pixel, Checked.FTaken[Index].FCross));
    }
    // The panel has to be plainly off without a setting. If its taps landed near the crosses
    // anyway, the tests that find them there with one would prove little.
    EXPECT_GT(Largest, 70);
}

// Under the libinput X driver the rule's matrix and the X server's apply
// one after the other: with both the perspective panel's taps move twice,
// far from their crosses; with the identity for one, the other alone acts.
TEST(Check, TheRuleAndTheXServersSettingTogetherMoveTheTouchTwice)
{
    const TExpectation Expectation = ReadExpectation("perspective");
    const TCalibrated Calibrated = Calibrate(Recording("perspective", ".evemu"), Expectation.FScreen);
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done);
    const TCalibrationRecord& Record = Calibrated.FRecord;
    // The names "rule" and "command" stand in for paths. They come back in the description below,
    // where they follow the words for the kind of file, hence "command command" and "rule rule".
    const TSettingFile Rule = SettingFile(Setting(Record, TSettingFormat::Libinput), "rule");
    const TSettingFile Command = SettingFile(Setting(Record, TSettingFormat::Xinput), "command");
    // Identity settings for each half. A stack with one of them still goes through both steps, so
    // it shows that the step does nothing by itself and that the other half acts alone.
    const TSettingFile NoRule = SettingFile("ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1 0 0 0 1 0\"\n", "no rule");
    const TSettingFile NoCommand =
        SettingFile("xinput set-prop 12 'Coordinate Transformation Matrix' 1 0 0 0 1 0 0 0 1\n", "no command");
    const TDeviceAxes& Axes = Record.FReadings.FAxes;
    std::string Error;
    const auto Stack = [&](const std::vector<TSettingFile>& Files) {
        const std::optional<TCheckedStack> Made =
            TCheckedStack::Of(Files, Record.FDeviceName, Axes, Record.FScreen, std::nullopt, Error);
        EXPECT_TRUE(Made) << Error;
        return *Made;
    };
    // Five stacks from the same settings: both halves at work, each half beside an identity, and
    // each half given alone.
    const TCheckedStack Both = Stack({Rule, Command}), RuleAlone = Stack({Rule, NoCommand}),
                        CommandAlone = Stack({NoRule, Command}), Libinput = Stack({Rule}), XServer = Stack({Command});
    EXPECT_EQ(Both.Description(),
              "the X server with the xinput command command, after libinput with the udev rule rule");
    const TModelPixels Pixels(Record, SettingsOfTaps(Record));
    const TLibinputOutput RuleOutput(SettingsOfTaps(Record).FLibinput, Axes, Record.FScreen);
    const TXServerOutput CommandOutput(SettingsOfTaps(Record).FXTransform, Axes, Record.FScreen);
    for (const TTakenTap& Tap : Record.FTaken) {
        SCOPED_TRACE(Tap.FCross.FName);
        const TEckenrichterPoint Twice = Both.Pixel(Tap.FDevice);
        // Calibrated gives the reading after the rule's matrix, still in the device's units and
        // not yet a pixel. That is what the X server receives from the libinput driver and puts
        // through its own matrix.
        const TEckenrichterPoint AfterRule = RuleOutput.Calibrated(Tap.FDevice.X, Tap.FDevice.Y);
        const TEckenrichterPoint Expected = CommandOutput.Pixel(AfterRule.X, AfterRule.Y);
        EXPECT_EQ(Twice.X, Expected.X);
        EXPECT_EQ(Twice.Y, Expected.Y);
        // More than 8 pixels, the tolerance the verdict's test finds for this recording: two
        // settings that are each good alone do not pass together.
        EXPECT_GT(DistanceFromCross(Twice, Tap.FCross), 8);
        for (const auto& [Alone, Model] : {std::pair{&RuleAlone, TSettingModel::Libinput},
                                           std::pair{&Libinput, TSettingModel::Libinput},
                                           std::pair{&CommandAlone, TSettingModel::XServer},
                                           std::pair{&XServer, TSettingModel::XServer}}) {
            EXPECT_EQ(Alone->Pixel(Tap.FDevice).X, Pixels.Pixel(Model, Tap)->X);
            EXPECT_EQ(Alone->Pixel(Tap.FDevice).Y, Pixels.Pixel(Model, Tap)->Y);
        }
    }
}

// The X server's setting for a monitor placed in a desktop of several,
// checked with the same placement, lands on that monitor as the one for a
// single screen does, within the pixel the numbers' rounding may move it.
TEST(Check, AnXSettingPlacedInADesktopLandsOnItsMonitor)
{
    const TExpectation Expectation = ReadExpectation("rotated");
    const TCalibrated Calibrated = Calibrate(Recording("rotated", ".evemu"), Expectation.FScreen);
    ASSERT_EQ(Calibrated.FFlow.FEnd, TFlowEnd::Done);
    const TCalibrationRecord& Record = Calibrated.FRecord;
    // The placement goes in twice: into the matrix by the options and into the check as an
    // argument. The landed pixels are then those of the touchscreen itself and can be held against
    // the single screen's.
    const TChecked Placed = Check("rotated", Expectation.FScreen,
                                  {SettingFile(Setting(Record, TSettingFormat::Xorg, PlacedInADesktop()))},
                                  TDesktopPlacement{1920, 140, {3200, 1080}});
    const TChecked Single = Check("rotated", Expectation.FScreen, {SettingFile(Setting(Record, TSettingFormat::Xorg))});
    ASSERT_EQ(Placed.FFlow.FEnd, TFlowEnd::Done);
    ASSERT_EQ(Placed.FLanded.size(), Single.FLanded.size());
    for (size_t Index = 0; Index < Placed.FLanded.size(); ++Index) {
        EXPECT_LE(std::abs(Placed.FLanded[Index].X - Single.FLanded[Index].X), 1);
        EXPECT_LE(std::abs(Placed.FLanded[Index].Y - Single.FLanded[Index].Y), 1);
    }
}

// The combinations that make no stack, each with the exact message, and then the ones that do. The
// device is "Touch" throughout, so the rule for "Touch*" matches it and the one for "Goodix*" does
// not.
TEST(Check, SettingsThatDoNotGoTogetherOrNameAnotherDeviceAreRefused)
{
    const TDeviceAxes Axes{{0, 4095}, {0, 4095}};
    const TScreenSize Screen{1280, 800};
    const TSettingFile Rule = SettingFile("ATTRS{name}==\"Touch*\", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1 0 0 0 1 0\"",
                                          "a.rules");
    const TSettingFile Other =
        SettingFile("ATTRS{name}==\"Goodix*\", ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1 0 0 0 1 0\"", "b.rules");
    const TSettingFile Command =
        SettingFile("xinput set-prop 'pointer:Touch' 'Coordinate Transformation Matrix' 1 0 0 0 1 0 0 0 1", "c.sh");
    const TSettingFile Pointercal = SettingFile("1 0 0 0 1 0 1 1280 800", "pointercal");
    struct Case {
        std::vector<TSettingFile> Files;
        bool Placed;
        const char* Error;
    };
    const Case Cases[] = {
        {{Rule, Rule}, false, "--setting a.rules and a.rules are both for libinput: give one"},
        {{Command, Command}, false, "--setting c.sh and c.sh are both for the X server: give one"},
        {{Other}, false, "--setting b.rules: the udev rule names \"Goodix*\", not the device \"Touch\""},
        {{Rule, Pointercal}, false,
         "--setting pointercal: tslib reads the device itself, so its pointercal goes alone"},
        {{Rule}, true, "--desktop places the screen in an X desktop: it goes with an X server's --setting"},
    };
    for (const Case& C : Cases) {
        std::string Error;
        std::optional<TDesktopPlacement> Placement;
        // A placement that would be good in itself, a screen of 1280 x 800 in the left half of a
        // desktop, so that it is refused only for want of an X server's setting.
        if (C.Placed)
            Placement = TDesktopPlacement{0, 0, {2560, 800}};
        EXPECT_FALSE(TCheckedStack::Of(C.Files, "Touch", Axes, Screen, Placement, Error));
        EXPECT_EQ(Error, C.Error);
    }
    std::string Error;
    // The counterpart of the refusals: a rule and an X server's command work one after the other
    // and may be given together, and a pointercal may be given alone.
    EXPECT_TRUE(TCheckedStack::Of({Rule, Command}, "Touch", Axes, Screen, std::nullopt, Error)) << Error;
    EXPECT_TRUE(TCheckedStack::Of({Pointercal}, "Touch", Axes, Screen, std::nullopt, Error)) << Error;
}

// A rule that libinput refuses applies nothing: the check says so and lands
// the taps as without it.
TEST(Check, ASettingItsStackRefusesAppliesNothing)
{
    // The exponent in -5.4e-05 is what the matrix is refused for: its e is none of the digits,
    // signs and points that the description asks for.
    const TSettingFile Refused =
        SettingFile("ENV{LIBINPUT_CALIBRATION_MATRIX}=\"1.1 -5.4e-05 0 0 1.1 0\"\n", "old.rules");
    std::string Error;
    const std::optional<TCheckedStack> Stack =
        TCheckedStack::Of({Refused}, "Touch", {{0, 4095}, {0, 4095}}, {1280, 800}, std::nullopt, Error);
    // Such a setting is no error: the stack is made, and the refusal is told in its description,
    // since the user's real stack would go on without the matrix too.
    ASSERT_TRUE(Stack) << Error;
    EXPECT_EQ(Stack->Description(), "libinput with the udev rule old.rules (libinput refuses its matrix \"1.1 "
                                    "-5.4e-05 0 0 1.1 0\" (six numbers of digits, signs and points): none applies)");
    // An axis from 0 to 4095 has 4096 steps: 2048 x 1280 / 4096 is 640, and 1024 x 800 / 4096 is
    // 200. Had the matrix applied, its factor of 1.1 would have put the touch near 704, 220.
    EXPECT_EQ(Stack->Pixel({2048, 1024}).X, 640);
    EXPECT_EQ(Stack->Pixel({2048, 1024}).Y, 200);
}

}  // namespace
