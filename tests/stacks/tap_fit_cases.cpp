// The stacks' settings fitted to the taps of a few calibrations, with every
// tap and with each measuring tap left out, and the fitted maps' numbers in
// hexadecimal, on standard output: a cross build must print the same bytes
// as the host's build (tap_fits_match_host.sh), as its doubles round alike.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "stacks/setting_text.h"
#include "stacks/stack_fit.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

struct TPanel {
    const char* FName;
    TDeviceAxes FAxes;
    TScreenSize FScreen;
    int FTaps;
    // Device readings from the screen: projective, with a bow of FBow
    // readings at the middle of each axis, quadratic; the tap at FMissed
    // lands 60 pixels down.
    double FMap[3][3];
    double FBow;
    int FMissed;
};

const TPanel Panels[] = {
    {"seen at an angle", {{100, 9099}, {50, 6049}}, {1280, 800}, 9,
     {{6.9, 0.3, 480}, {0.2, 7.1, 330}, {-6e-5, 5e-5, 1}}, 0, -1},
    {"bowed, shifted by 2, a misclick taken", {{0, 99999}, {0, 59999}}, {1280, 800}, 9,
     {{72, 0, 4000}, {0, 66, 3000}, {0, 0, 1}}, 1500, 6},
    {"below 0, shifted by 3, five taps", {{-70000, 69999}, {5000, 104999}}, {1920, 1080}, 5,
     {{60, -2, -58000}, {1.5, 82, 12000}, {2e-6, -3e-6, 1}}, 0, -1},
    {"a screen of 16 x 10 pixels", {{0, 4095}, {0, 4095}}, {16, 10}, 9,
     {{240, 10, 100}, {-5, 390, 80}, {0, 0, 1}}, 0, -1},
};

// The calibrator's crosses: the corners, then the centre, top, right,
// bottom and left.
std::vector<TEckenrichterPoint> Crosses(TScreenSize Screen)
{
    const int32_t L = Screen.FWidth / 8, M = Screen.FWidth / 2, R = 7 * Screen.FWidth / 8;
    const int32_t T = Screen.FHeight / 8, C = Screen.FHeight / 2, B = 7 * Screen.FHeight / 8;
    return {{L, T}, {R, T}, {R, B}, {L, B}, {M, C}, {M, T}, {R, C}, {M, B}, {L, C}};
}

std::vector<TAimedTap> Taps(const TPanel& Panel)
{
    std::vector<TAimedTap> Taps;
    const std::vector<TEckenrichterPoint> Crossed = Crosses(Panel.FScreen);
    for (int Index = 0; Index < Panel.FTaps; ++Index) {
        const TScreenPosition Aim = {Crossed[Index].X + 0.5, Crossed[Index].Y + 0.5};
        const double X = Aim.FX, Y = Aim.FY + (Index == Panel.FMissed ? 60 : 0);
        const auto& F = Panel.FMap;
        const double W = F[2][0] * X + F[2][1] * Y + F[2][2];
        const double SX = X / Panel.FScreen.FWidth, SY = Y / Panel.FScreen.FHeight;
        const double U = (F[0][0] * X + F[0][1] * Y + F[0][2]) / W + 4 * Panel.FBow * SX * (1 - SX);
        const double V = (F[1][0] * X + F[1][1] * Y + F[1][2]) / W + 4 * Panel.FBow * SY * (1 - SY);
        Taps.push_back({{static_cast<int32_t>(U), static_cast<int32_t>(V)}, Aim});
    }
    return Taps;
}

std::string Hexadecimal(double Value)
{
    char Text[64];
    const std::to_chars_result Result = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::hex);
    return std::string(Text, Result.ptr);
}

void Print(const TStackSettings& Settings)
{
    std::string Text = UdevRule(Settings.FLibinput, std::nullopt) + XinputCommand(Settings.FXTransform, "Touch") +
                       (Settings.FPointercal ? PointercalLine(*Settings.FPointercal) : "no pointercal\n");
    for (const auto& Row : Settings.FAffine.F)
        for (const double Number : Row)
            Text += Hexadecimal(Number) + ' ';
    Text += '\n';
    for (const auto& Row : Settings.FProjective.F)
        for (const double Number : Row)
            Text += Hexadecimal(Number) + ' ';
    std::fputs((Text + '\n').c_str(), stdout);
}

}  // namespace

int main()
{
#ifdef _WIN32
    // "\n", not "\r\n", as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    for (const TPanel& Panel : Panels) {
        const std::vector<TAimedTap> All = Taps(Panel);
        const TRawReadings Readings = RawReadingsOf(Panel.FAxes);
        std::fputs((std::string(Panel.FName) + ", every tap:\n").c_str(), stdout);
        Print(FitStacksToTaps(All, Panel.FScreen, Readings));
        for (size_t LeftOut = 4; LeftOut < All.size(); ++LeftOut) {
            std::vector<TAimedTap> Others = All;
            Others.erase(Others.begin() + static_cast<std::ptrdiff_t>(LeftOut));
            std::fputs((std::string(Panel.FName) + ", tap " + std::to_string(LeftOut) + " left out:\n").c_str(), stdout);
            Print(FitStacksToTaps(Others, Panel.FScreen, Readings));
        }
    }
    return 0;
}
