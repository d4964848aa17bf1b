// The calibrator's window as the calibrator steps through it: the nine
// crosses of its screen in the calibrator's order, the fourth corner asked
// for twice, the second time after a refusal. After showing each prompt it
// waits for a line on standard input, so that a script can look at the
// screen first, as the calibrator does with --replay in a window.
//
// window_demo [--display N]
// Exit status: 0 once every prompt was shown and answered, 1 when cancelled
// (Esc, the window closed), 2 when no window opens, 3 when standard input
// ends first.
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
    std::vector<TCrossPrompt> Sequence = {
        {"LO", Left, Top, 9, ""},
        {"RO", Right, Top, 8, ""},
        {"RU", Right, Bottom, 7, ""},
        {"LU", Left, Bottom, 6, ""},
        {"LU", Left, Bottom, 6,
         "Refused: with this tap the four corners do not form a convex quadrilateral. Tap the cross again."},
        {"centre", Middle, Centre, 5, ""},
        {"top", Middle, Top, 4, ""},
        {"right", Right, Centre, 3, ""},
        {"bottom", Middle, Bottom, 2, ""},
        {"left", Left, Centre, 1, ""},
    };
    return Sequence;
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
    for (const TCrossPrompt& Prompt : Prompts(Screen)) {
        Window->Show(Prompt);
        std::cout << "shown " << Prompt.FName << ' ' << Prompt.FX << ' ' << Prompt.FY << std::endl;
        switch (WaitForLine(*Window)) {
        case TWait::Line:
            break;
        case TWait::Cancelled:
            std::cout << "cancelled" << std::endl;
            return 1;
        case TWait::InputEnded:
            std::cerr << "standard input ended before the last prompt\n";
            return 3;
        }
    }
    return 0;
}
