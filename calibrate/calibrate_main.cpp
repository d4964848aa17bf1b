// eckenrichter-calibrate: a Linux touchscreen calibrated from raw taps at
// crosses on the screen; the setting for the user's input stack on standard
// output or in the file of --output where it is good enough, the distance
// each model leaves at every cross and the verdict on standard error. With
// --check, the calibration in place checked at the crosses.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calibrate/calibrate_options.h"
#include "calibrate/calibration_figures.h"
#include "calibrate/calibration_flow.h"
#include "calibrate/calibration_report.h"
#include "calibrate/calibration_verdict.h"
#include "calibrate/check_stack.h"
#include "calibrate/events/evdev_device.h"
#include "calibrate/events/evemu_replay.h"
#include "calibrate/events/libinput_touches.h"
#include "calibrate/input_steps.h"
#include "calibrate/no_display.h"
#include "calibrate/setting_output.h"
#include "calibrate/tap_marks.h"
#include "calibrate/window/cross_window.h"
#include "calibrate/window_touches.h"
#include "file_output/replacing_file.h"


namespace {

// Returns the bad-input status along with printing, so that a caller can leave with one return
// statement and every such error has the same prefix.
int Refuse(const std::string& Error)
{
    std::cerr << "eckenrichter-calibrate: " << Error << '\n';
    return CalibrateBadInput;
}

std::string AxesText(const TDeviceAxes& Axes)
{
    return "x " + std::to_string(Axes.FX.FMinimum) + ".." + std::to_string(Axes.FX.FMaximum) + ", y " +
           std::to_string(Axes.FY.FMinimum) + ".." + std::to_string(Axes.FY.FMaximum);
}

// Used both for --list-devices and for the message that asks for --device, so the path to copy
// stands first in either. Axes of 0..4095 show as "x 0..4095, y 0..4095".
std::string TouchscreenLine(const TTouchscreen& Touchscreen)
{
    return Touchscreen.FPath + "  \"" + Touchscreen.FDevice.FName + "\"  " + AxesText(Touchscreen.FDevice.FAxes) +
           (Touchscreen.FDevice.FProtocol == TTouchProtocol::MultiTouch ? "  multi-touch" : "  single touch");
}

// A search that found nothing, in one line.
std::string NoTouchscreen(const TTouchscreenSearch& Search)
{
    const std::string Text = "no touchscreen among /dev/input/event* (marked ID_INPUT_TOUCHSCREEN by udev, or with "
                             "INPUT_PROP_DIRECT where udev holds no entry, and with absolute x and y); name the "
                             "device with --device PATH";
    return Search.FUnreadable.empty() ? Text : Text + "; " + Search.FFirstError;
}

int ListDevices()
{
    const TTouchscreenSearch Search = FindTouchscreens();
    if (Search.FFound.empty())
        return Refuse(NoTouchscreen(Search));
    for (const TTouchscreen& Touchscreen : Search.FFound)
        std::cout << TouchscreenLine(Touchscreen) << '\n';
    return CalibrateSuccess;
}

// The path of the device the options name, or of the one touchscreen
// there is; none with one line in Error.
std::optional<std::string> DevicePath(const TCalibrateOptions& Options, std::string& Error)
{
    if (Options.FDevice)
        return *Options.FDevice;
    const TTouchscreenSearch Search = FindTouchscreens();
    if (Search.FFound.size() == 1)
        return Search.FFound.front().FPath;
    if (Search.FFound.empty()) {
        Error = NoTouchscreen(Search);
        return std::nullopt;
    }
    Error = std::to_string(Search.FFound.size()) + " touchscreens; name one with --device:";
    for (const TTouchscreen& Touchscreen : Search.FFound)
        Error += ' ' + TouchscreenLine(Touchscreen) + ';';
    Error.pop_back();
    return std::nullopt;
}

std::unique_ptr<TEventSource> OpenDevice(const TCalibrateOptions& Options, std::string& Error)
{
    const std::optional<std::string> Path = DevicePath(Options, Error);
    return Path ? TEvdevDevice::Open(*Path, Error) : nullptr;
}

std::unique_ptr<TCrossDisplay> OpenDisplay(const TCalibrateOptions& Options, std::string& Error)
{
    // FScreen can be dereferenced because the option check refuses --no-window without --screen.
    if (Options.FNoWindow)
        return std::make_unique<TNoDisplay>(*Options.FScreen);
    return OpenCrossWindow(Options.FDisplay, Error);
}

// The one place where the setting takes effect: on standard output, or in
// File (of --output), renamed into place. False with one line in Error.
bool PutSetting(const std::string& Text, TOutputFile* File, std::string& Error)
{
    if (File) {
        File->Stream() << Text;
        return File->Commit(Error);
    }
    std::cout << Text << std::flush;
    if (std::cout)
        return true;
    Error = "cannot write the setting";
    return false;
}

// What a calibration or a check that did not finish says, and its status.
int FlowFailure(const TFlowResult& Flow, const TCalibrateOptions& Options, const TCalibrationSession& Session)
{
    switch (Flow.FEnd) {
    case TFlowEnd::Cancelled:
        std::cerr << "eckenrichter-calibrate: cancelled; " << (Options.FCheck ? "nothing checked" : "nothing written")
                  << '\n';
        return CalibrateCancelled;
    case TFlowEnd::RecordingOver:
        return Refuse("the recording " + *Options.FReplay + " ends after " + std::to_string(Session.Taken().size()) +
                      " of " + std::to_string(Options.FTargets) + " crosses");
    case TFlowEnd::Failed:
    case TFlowEnd::Done:
        break;
    }
    return Refuse(Flow.FError);
}

int Calibrate(const TCalibrateOptions& Options)
{
    std::string Error;
    // Made first: a file that cannot be written is refused before any tap,
    // and its signal handlers come before SDL's, which then installs none
    // (replacing_file.h).
    std::unique_ptr<TOutputFile> OutputFile;
    if (Options.FOutput && !(OutputFile = CreateReplacingFile(*Options.FOutput, Error)))
        return Refuse(Error);
    std::unique_ptr<TEventSource> Source =
        Options.FReplay ? std::unique_ptr<TEventSource>(TEvemuReplay::Open(*Options.FReplay, Error))
                        : OpenDevice(Options, Error);
    if (!Source || !SettingNamesDevice(Options, Source->Device().FName, Error))
        return Refuse(Error);
    if (Options.FRecord && !Source->RecordTo(*Options.FRecord, Error))
        return Refuse(Error);
    std::unique_ptr<TCrossDisplay> Display = OpenDisplay(Options, Error);
    if (!Display)
        return Refuse(Error);

    const TTouchDevice& Device = Source->Device();
    const TRawReadings Readings = RawReadingsOf(Device.FAxes);
    const TScreenSize Screen = Display->Screen();
    TCalibrationSession Session(Screen, Options.FTargets, Device.FAxes, Readings.RawSize());
    TInputSteps Steps;
    std::function<bool()> Step;
    if (Options.FReplay && !Options.FNoWindow)
        Step = [&] { return Steps.Wait(*Display); };
    const TMarking Marks = [&](const TCalibrationSession& Taken) {
        return CalibrationMarks(Taken, Options.FMethod, Readings.RawSize());
    };
    const TFlowResult Flow = RunCalibration(*Source, *Display, Session, Readings, Step, Marks);
    if (Flow.FEnd != TFlowEnd::Done) {
        Display.reset();
        return FlowFailure(Flow, Options, Session);
    }

    const TCalibrationRecord Record{Device.FName, Readings, Screen,
                                    SetupOfTaps(Options.FMethod, Readings.RawSize(), Session.Taken()),
                                    Session.Taken(), Session.Refusals()};
    const TStackSettings Fit = SettingsOfTaps(Record);
    std::string Text;
    if (!SettingText(Options, Record, Fit, Text, Error))
        return Refuse(Error);
    const TCalibrationFigures Figures = CalibrationFigures(Record, Fit);
    const TVerdict Verdict = JudgeCalibration(Figures, Options.FFormat, Options.FMethod,
                                              Options.FTolerance.value_or(DefaultTolerance(Screen)));
    const bool Writes = Verdict.Within() || Options.FForce;
    const std::string Report = CalibrationReport(Record, Figures) + VerdictSentence(Verdict, Writes);
    // Beyond the tolerance the file of --output is left as it was: its
    // temporary file goes with OutputFile. The setting takes effect before
    // the result is shown, where nothing the user does can undo it.
    if (Writes && !PutSetting(Text, OutputFile.get(), Error)) {
        std::cerr << "eckenrichter-calibrate: " << Error << '\n';
        return CalibrateCancelled;
    }
    std::cerr << Report;
    if (!Options.FNoWindow) {
        const TModelPixels Pixels(Record, Fit);
        ShowResult(*Source, *Display, CalibrationResult(Record, Pixels, VerdictText(Verdict, Writes)), Step);
    }
    return Writes ? CalibrateSuccess : CalibrateBeyondTolerance;
}

// The text of the file at Path; none with one line in Error.
std::optional<std::string> FileText(const std::string& Path, std::string& Error)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::fopen(Path.c_str(), "rb"), std::fclose);
    std::string Text;
    char Block[4096];
    size_t Read = 0;
    while (File && (Read = std::fread(Block, 1, sizeof Block, File.get())) > 0)
        Text.append(Block, Read);
    if (!File || std::ferror(File.get())) {
        Error = "cannot read " + Path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return Text;
}

// The file of each --setting, read as its stack reads it.
std::optional<std::vector<TSettingFile>> ReadSettingFiles(const TCalibrateOptions& Options, std::string& Error)
{
    std::vector<TSettingFile> Files;
    for (const std::string& Path : Options.FSettings) {
        const std::optional<std::string> Text = FileText(Path, Error);
        TSettingFile Read{Path, {}};
        if (!Text || !ReadSetting(*Text, Read.FSetting, Error)) {
            Error = (Text ? "--setting " + Path + ": " : std::string("--setting: ")) + Error;
            return std::nullopt;
        }
        Files.push_back(std::move(Read));
    }
    return Files;
}

// Where a check's touches come from, and how they land: a recording's
// through the model of the stack its settings make; otherwise the touches
// as the stack as it is now lands them, the window's under a display
// server, libinput's on the device elsewhere. Sets Landing and the stack's
// name; null with one line in Error.
std::unique_ptr<TEventSource> CheckSource(const TCalibrateOptions& Options, std::unique_ptr<TEventSource> Replay,
                                          TCrossDisplay& Display, std::optional<TCheckedStack>& Stack,
                                          std::string& StackName, std::string& Error)
{
    const TScreenSize Screen = Display.Screen();
    if (Replay) {
        std::optional<TDesktopPlacement> Placement;
        if (Options.FDesktop)
            Placement = TDesktopPlacement{Options.FScreenAt->X, Options.FScreenAt->Y, *Options.FDesktop};
        const std::optional<std::vector<TSettingFile>> Settings = ReadSettingFiles(Options, Error);
        if (Settings)
            Stack = TCheckedStack::Of(*Settings, Replay->Device().FName, Replay->Device().FAxes, Screen, Placement,
                                      Error);
        if (!Stack)
            return nullptr;
        StackName = Stack->Description();
        return Replay;
    }
    if (Display.TouchesThroughStack()) {
        if (Options.FDevice) {
            Error = "--device: under X11 or Wayland --check takes the touches the window receives, from any device";
            return nullptr;
        }
        StackName = "each touch where the window received it, through the display server's input stack";
        return std::make_unique<TWindowTouches>(Display);
    }
    const std::optional<std::string> Path = DevicePath(Options, Error);
    if (!Path)
        return nullptr;
    StackName = "libinput's touches on " + *Path + ", with the udev database's calibration matrix";
    return TLibinputTouches::Open(*Path, Screen, Error);
}

int Check(const TCalibrateOptions& Options)
{
    std::string Error;
    std::unique_ptr<TEventSource> Replay;
    if (Options.FReplay && !(Replay = TEvemuReplay::Open(*Options.FReplay, Error)))
        return Refuse(Error);
    std::unique_ptr<TCrossDisplay> Display = OpenDisplay(Options, Error);
    if (!Display)
        return Refuse(Error);
    const bool FromRecording = Replay != nullptr;
    std::optional<TCheckedStack> Stack;
    std::string StackName;
    const std::unique_ptr<TEventSource> Source =
        CheckSource(Options, std::move(Replay), *Display, Stack, StackName, Error);
    if (!Source) {
        Display.reset();
        return Refuse(Error);
    }

    const TTouchDevice& Device = Source->Device();
    const TRawReadings Readings = RawReadingsOf(Device.FAxes);
    const TScreenSize Screen = Display->Screen();
    // The window's touches and libinput's are where they landed already.
    const TTapLanding Landing = [&](TEckenrichterPoint Reading) { return Stack ? Stack->Pixel(Reading) : Reading; };
    TCalibrationSession Session(Screen, Options.FTargets, Device.FAxes, Readings.RawSize(), Landing);
    TInputSteps Steps;
    std::function<bool()> Step;
    if (FromRecording && !Options.FNoWindow)
        Step = [&] { return Steps.Wait(*Display); };
    const TFlowResult Flow = RunCalibration(*Source, *Display, Session, Readings, Step, CheckMarks);
    if (Flow.FEnd != TFlowEnd::Done) {
        Display.reset();
        return FlowFailure(Flow, Options, Session);
    }

    TCheckRecord Record{Device.FName, Screen, StackName, std::nullopt, Session.Taken(), {}, Session.Refusals()};
    if (FromRecording)
        Record.FReadings = Readings;
    for (const TTakenTap& Tap : Record.FTaken)
        Record.FLanded.push_back(Session.Landed(Tap));
    const std::vector<std::optional<double>> Distances = CheckDistances(Record);
    const TVerdict Verdict = JudgeCheck(Distances, Options.FTolerance.value_or(DefaultTolerance(Screen)));
    std::cerr << CheckReport(Record, Distances) << CheckSentence(Verdict);
    if (!Options.FNoWindow)
        ShowResult(*Source, *Display, CheckResult(Record, CheckText(Verdict)), Step);
    return Verdict.Within() ? CalibrateSuccess : CalibrateBeyondTolerance;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> Arguments(argv + 1, argv + argc);
    TCalibrateOptions Options;
    std::string Error;
    if (!ParseCalibrateOptions(Arguments, Options, Error))
        return Refuse(Error);
    if (Options.FHelp || Options.FVersion) {
        std::cout << (Options.FHelp ? CalibrateUsage() : CalibrateVersion());
        return CalibrateSuccess;
    }
    if (Options.FListDevices)
        return ListDevices();
    return Options.FCheck ? Check(Options) : Calibrate(Options);
}
