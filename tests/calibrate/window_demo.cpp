// The calibrator's window as the calibrator steps through it: the nine
// crosses of its screen in the calibrator's order, the fourth corner asked
// for twice, the second time after a refusal; from the centre on the marks
// of the taps taken, in two models' looks, with distances and without; and
// the result screen, where the five models' marks meet on one pixel at LO
// and lie apart elsewhere. After showing each screen it waits for a line on
// standard input, so that a script can look at the screen first, as the
// calibrator does with --replay in a window.
//
// window_demo [--display N]
// Exit status: 0 once every screen was shown and answered, or the result
// closed by a key; 1 when cancelled (Esc, the window closed), 2 when no
// window opens, 3 when standard input ends first.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "calibrate/window/cross_window.h"

namespace {

enum class TWait { Line, Cancelled, InputEnded };

// Reads a line from standard input byte by byte, so that nothing is left in
// a buffer that poll cannot see; meanwhile the window handles its events.
TWait WaitForLine(TCrossDisplay& Window)
{
    pollfd Input{STDIN_FILENO, POLLIN, 0};
    while (true) {
        if (!Window.KeepGoing())
            return TWait::Cancelled;
        if (poll(&Input, 1, 20) <= 0)
            continue;
        char Byte;
        do {
            if (read(STDIN_FILENO, &Byte, 1) != 1)
                return TWait::InputEnded;
        } while (Byte != '\n');
        return TWait::Line;
    }
}

std::vector<TCrossPrompt> Prompts(TScreenSize Screen)
{
    const int32_t W = Screen.FWidth, H = Screen.FHeight;
    const int32_t Left = W / 8, Middle = W / 2, Right = 7 * W / 8, Top = H / 8, Centre = H / 2, Bottom = 7 * H / 8;
    const std::vector<TTapMark> Corners = {{TMarkModel::Perspective, Left, Top, std::nullopt},
                                           {TMarkModel::Perspective, Right, Top, 0.0},
                                           {TMarkModel::Perspective, Right + 3, Bottom - 2, 3.61},
                                           {TMarkModel::Stack, Left, Bottom + 1, 1.0}};
    std::vector<TTapMark> WithCentre = Corners;
    WithCentre.push_back({TMarkModel::Stack, Middle - 9, Centre + 12, 15.0});
    std::vector<TCrossPrompt> Sequence = {
        {"LO", Left, Top, 9, ""},
        {"RO", Right, Top, 8, ""},
        {"RU", Right, Bottom, 7, ""},
        {"LU", Left, Bottom, 6, ""},
        {"LU", Left, Bottom, 6,
         "Refused: with this tap the four corners do not form a convex quadrilateral. Tap the cross again."},
        {"centre", Middle, Centre, 5, "", Corners},
        {"top", Middle, Top, 4, "", WithCentre},
        {"right", Right, Centre, 3, "", WithCentre},
        {"bottom", Middle, Bottom, 2, "", WithCentre},
        {"left", Left, Centre, 1, "", WithCentre},
    };
    return Sequence;
}

TResultScreen Result(TScreenSize Screen)
{
    const int32_t W = Screen.FWidth, H = Screen.FHeight;
    TResultScreen Result{
        "Calibrated", {}, {}, {}, "libinput's setting leaves at most 3.16 px, within the tolerance of 7.68 px."};
    const TMarkModel Models[] = {TMarkModel::Libinput, TMarkModel::XServer, TMarkModel::Barycentric,
                                 TMarkModel::Perspective, TMarkModel::Tslib};
    const char* Names[] = {"libinput's setting", "the X server's setting", "the correction, barycentric",
                           "the correction, perspective", "tslib's pointercal"};
    for (const int32_t Y : {H / 8, H / 2, 7 * H / 8})
        for (const int32_t X : {W / 8, W / 2, 7 * W / 8})
            Result.FCrosses.push_back({X, Y});
    for (size_t Model = 0; Model < 5; ++Model) {
        const int32_t Off = static_cast<int32_t>(Model);
        // All five on one pixel at LO; a pixel apart each at the centre; far
        // apart at RU.
        Result.FMarks.push_back({Models[Model], W / 8, H / 8, std::nullopt});
        Result.FMarks.push_back({Models[Model], W / 2 + Off - 2, H / 2 + 2 - Off, std::nullopt});
        Result.FMarks.push_back({Models[Model], 7 * W / 8 - 12 + 6 * Off, 7 * H / 8 + 4 * Off - 8, std::nullopt});
        Result.FLegend.push_back({Models[Model], Names[Model]});
    }
    return Result;
}

} // namespace

int main(int argc, char** argv)
{
    int32_t Display = 0;
    if (argc == 3 && std::strcmp(argv[1], "--display") == 0)
        Display = std::stoi(argv[2]);
    else if (argc != 1) {
        std::cerr << "usage: window_demo [--display N]\n";
        return 2;
    }
    std::string Error;
    const std::unique_ptr<TCrossDisplay> Window = OpenCrossWindow(Display, Error);
    if (!Window) {
        std::cerr << Error << '\n';
        return 2;
    }
    const TScreenSize Screen = Window->Screen();
    std::cout << "screen " << Screen.FWidth << 'x' << Screen.FHeight << std::endl;
    std::vector<TCrossPrompt> Sequence = Prompts(Screen);
    for (size_t Shown = 0; Shown <= Sequence.size(); ++Shown) {
        if (Shown < Sequence.size()) {
            const TCrossPrompt& Prompt = Sequence[Shown];
            Window->Show(Prompt);
            std::cout << "shown " << Prompt.FName << ' ' << Prompt.FX << ' ' << Prompt.FY << std::endl;
        } else {
            Window->ShowResult(Result(Screen));
            std::cout << "shown the result" << std::endl;
        }
        switch (WaitForLine(*Window)) {
        case TWait::Line:
            break;
        case TWait::Cancelled:
            std::cout << "cancelled" << std::endl;
            return Shown < Sequence.size() ? 1 : 0;
        case TWait::InputEnded:
            std::cerr << "standard input ended before the last screen\n";
            return 3;
        }
    }
    return 0;
}
