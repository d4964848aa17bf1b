/*
 * Turns a prompt, a result or a distance into the words to draw, without drawing anything. The
 * refusal flag set on a line here is what later picks its colour.
 */
#include "calibrate/window/prompt_lines.h"

#include <charconv>

std::vector<TPromptLine> PromptLines(const TCrossPrompt& Prompt)
{
    std::vector<TPromptLine> Lines;
    Lines.push_back({"Cross " + Prompt.FName + ": tap where its lines meet", false});
    Lines.push_back({std::to_string(Prompt.FLeft) + (Prompt.FLeft == 1 ? " cross left" : " crosses left"), false});
    // An empty refusal adds no line, so the block has three lines, otherwise four.
    if (!Prompt.FRefusal.empty())
        Lines.push_back({Prompt.FRefusal, true});
    Lines.push_back({"Esc cancels", false});
    return Lines;
}

std::vector<TPromptLine> ResultLines(const TResultScreen& Result)
{
    return {{Result.FTitle, false}, {Result.FVerdict, false}, {"A key or a tap closes this screen", false}};
}

std::string MarkLabel(double Distance)
{
    // As the report writes it, in two decimals whatever the locale.
    char Text[32];
    const std::to_chars_result Written =
        std::to_chars(Text, Text + sizeof Text, Distance, std::chars_format::fixed, 2);
    // to_chars writes no terminating null, so Written.ptr marks the end: 2.236 gives "2.24 px".
    return std::string(Text, Written.ptr) + " px";
}
