// The words the window shows beside a cross, on the result screen and at a
// mark, in English as the command-line tools speak.
#pragma once

#include <string>
#include <vector>

#include "calibrate/cross_display.h"

struct TPromptLine {
    std::string FText;
    // Why the last tap was refused: drawn so that it stands out.
    bool FRefusal;
};

// The cross's name, the crosses left, the refusal if there is one, and how
// to cancel, in that order.
std::vector<TPromptLine> PromptLines(const TCrossPrompt& Prompt);

// The result's title, its verdict, and how to close it.
std::vector<TPromptLine> ResultLines(const TResultScreen& Result);

// A mark's distance from its cross: "2.24 px".
std::string MarkLabel(double Distance);
