/*
 * Builds the prompt's lines in the order they are drawn and flags only the refusal, which the
 * drawing code shows in another colour.
 */
#include "calibrate/window/prompt_lines.h"

std::vector<TPromptLine> PromptLines(const TCrossPrompt& Prompt)
{
    std::vector<TPromptLine> Lines;
    Lines.push_back({"Cross " + Prompt.FName + ": tap where its lines meet", false});
    Lines.push_back({std::to_string(Prompt.FLeft) + (Prompt.FLeft == 1 ? " cross left" : " crosses left"), false});
    if (!Prompt.FRefusal.empty())
        Lines.push_back({Prompt.FRefusal, true});
    Lines.push_back({"Esc cancels", false});
    return Lines;
}
