// model_pixels RECORDING FORMAT SETTING WIDTH,HEIGHT: where our model of a
// stack (tests/stacks/stack_sources.h) puts each device reading read from
// standard input ("X Y" a line) of the touchscreen of RECORDING, with the
// setting in the file SETTING as the calibrator wrote it in FORMAT
// (libinput, xinput, xorg or pointercal), on a WIDTH x HEIGHT screen (for
// xinput and xorg the X desktop): one line "X Y" per reading, the pixel it
// falls in.
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calibrate/events/evemu_replay.h"
#include "tests/stacks/stack_sources.h"

namespace {

int Refuse(const std::string& Error)
{
    std::cerr << "model_pixels: " << Error << '\n';
    return 2;
}

TAbsinfo AbsinfoOf(const TDeviceAxis& Axis)
{
    return {Axis.FMinimum, Axis.FMaximum};
}

// The pixel the position falls in, as the readers print it.
void PrintPixel(double X, double Y)
{
    std::cout << static_cast<long long>(std::floor(X)) << ' ' << static_cast<long long>(std::floor(Y)) << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return Refuse("usage: model_pixels RECORDING FORMAT SETTING WIDTH,HEIGHT");
    std::string Error;
    const auto Replay = TEvemuReplay::Open(argv[1], Error);
    if (!Replay)
        return Refuse(Error);
    const TAbsinfo X = AbsinfoOf(Replay->Device().FAxes.FX), Y = AbsinfoOf(Replay->Device().FAxes.FY);
    const std::string Format = argv[2];
    std::ifstream File(argv[3]);
    std::stringstream Setting;
    Setting << File.rdbuf();
    int Width = 0, Height = 0;
    char Comma = 0;
    if (!File || !(std::istringstream(argv[4]) >> Width >> Comma >> Height) || Comma != ',')
        return Refuse("cannot read the setting " + std::string(argv[3]) + " or the size " + argv[4]);

    int ReadingX, ReadingY;
    if (Format == "libinput") {
        const TLibinputSource Libinput(LibinputCalibrationOfRule(Setting.str()), X, Y);
        while (std::cin >> ReadingX >> ReadingY) {
            const TScreenPoint Point = Libinput.Transformed(ReadingX, ReadingY, Width, Height);
            PrintPixel(Point.X, Point.Y);
        }
    } else if (Format == "xinput" || Format == "xorg") {
        const TXServerSource XServer(
            Format == "xinput" ? XPropertyOfCommand(Setting.str()) : XPropertyOfSection(Setting.str()), X, Y);
        while (std::cin >> ReadingX >> ReadingY) {
            const TScreenPoint Point = XServer.RootPosition(ReadingX, ReadingY, Width, Height);
            PrintPixel(Point.X, Point.Y);
        }
    } else if (Format == "pointercal") {
        const std::array<int, 9> Pointercal = PointercalOfLine(Setting.str());
        while (std::cin >> ReadingX >> ReadingY) {
            const TTslibPixel Pixel = TslibLinearRead(Pointercal, ReadingX, ReadingY, Width, Height);
            std::cout << Pixel.X << ' ' << Pixel.Y << '\n';
        }
    } else {
        return Refuse("unknown format " + Format);
    }
    return 0;
}
