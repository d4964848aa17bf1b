// accepted_taps RECORDING WIDTH,HEIGHT: the taps the calibrator takes from
// a recording for a WIDTH x HEIGHT screen, in the device's readings: one
// line "X Y" per cross, the median reading it took there, through the
// calibrator's own flow and tap logic.
#include <iostream>
#include <sstream>
#include <string>

#include "calibrate/calibration_flow.h"
#include "calibrate/events/evemu_replay.h"
#include "calibrate/no_display.h"

int main(int argc, char** argv)
{
    TScreenSize Screen{};
    char Comma = 0;
    if (argc != 3 || !(std::istringstream(argv[2]) >> Screen.FWidth >> Comma >> Screen.FHeight) || Comma != ',') {
        std::cerr << "usage: accepted_taps RECORDING WIDTH,HEIGHT\n";
        return 2;
    }
    std::string Error;
    const auto Replay = TEvemuReplay::Open(argv[1], Error);
    if (!Replay) {
        std::cerr << "accepted_taps: " << Error << '\n';
        return 2;
    }
    const TTouchDevice& Device = Replay->Device();
    const TRawReadings Readings = RawReadingsOf(Device.FAxes);
    TNoDisplay Display(Screen);
    TCalibrationSession Session(Screen, 9, Device.FAxes, Readings.RawSize());
    const TFlowResult Flow = RunCalibration(*Replay, Display, Session, Readings, nullptr);
    if (Flow.FEnd != TFlowEnd::Done) {
        std::cerr << "accepted_taps: the calibration of " << argv[1] << " does not end: " << Flow.FError << '\n';
        return 1;
    }
    for (const TTakenTap& Tap : Session.Taken())
        std::cout << Tap.FDevice.X << ' ' << Tap.FDevice.Y << '\n';
    return 0;
}
