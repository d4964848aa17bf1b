// eckenrichter-calibrate: a Linux touchscreen calibrated from raw taps at
// crosses on the screen; the setting for the user's input stack on standard
// output or in the file of --output where it is good enough, the distance
// each model leaves at every cross and the verdict on standard error.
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
#include "calibrate/events/evdev_device.h"
#include "calibrate/events/evemu_replay.h"
#include "calibrate/input_steps.h"
#include "calibrate/no_display.h"
#include "calibrate/setting_output.h"
#include "calibrate/window/cross_window.h"
#include "file_output/replacing_file.h"


namespace {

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

// The device the options name, or the one touchscreen there is.
std::unique_ptr<TEventSource> OpenDevice(const TCalibrateOptions& Options, std::string& Error)
{
    if (Options.FDevice)
        return TEvdevDevice::Open(*Options.FDevice, Error);
    const TTouchscreenSearch Search = FindTouchscreens();
    if (Search.FFound.size() == 1)
        return TEvdevDevice::Open(Search.FFound.front().FPath, Error);
    if (Search.FFound.empty()) {
        Error = NoTouchscreen(Search);
        return nullptr;
    }
    Error = std::to_string(Search.FFound.size()) + " touchscreens; name one with --device:";
    for (const TTouchscreen& Touchscreen : Search.FFound)
        Error += ' ' + TouchscreenLine(Touchscreen) + ';';
    Error.pop_back();
    return nullptr;
}

std::unique_ptr<TCrossDisplay> OpenDisplay(const TCalibrateOptions& Options, std::string& Error)
{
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
    const TFlowResult Flow = RunCalibration(*Source, *Display, Session, Readings, Step);
    Display.reset();
    switch (Flow.FEnd) {
    case TFlowEnd::Cancelled:
        std::cerr << "eckenrichter-calibrate: cancelled; nothing written\n";
        return CalibrateCancelled;
    case TFlowEnd::RecordingOver:
        return Refuse("the recording " + *Options.FReplay + " ends after " + std::to_string(Session.Taken().size()) +
                      " of " + std::to_string(Options.FTargets) + " crosses");
    case TFlowEnd::Failed:
        return Refuse(Flow.FError);
    case TFlowEnd::Done:
        break;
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
    // temporary file goes with OutputFile.
    if (!Writes) {
        std::cerr << Report;
        return CalibrateBeyondTolerance;
    }
    if (!PutSetting(Text, OutputFile.get(), Error)) {
        std::cerr << "eckenrichter-calibrate: " << Error << '\n';
        return CalibrateCancelled;
    }
    std::cerr << Report;
    return CalibrateSuccess;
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
    return Calibrate(Options);
}
