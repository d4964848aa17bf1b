/*
 * Checks the texts that go with the calibrator's window: the lines of a cross prompt, the lines of
 * the result screen and the distance on a mark. The functions are called with plain structs, so no
 * window has to open. Texts are compared whole and in order, so a change of wording has to be made
 * here as well.
 */
#include "calibrate/window/prompt_lines.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    TCrossPrompt FPrompt;
    std::vector<std::string> FTexts;
    // The line drawn as a refusal; -1 for none.
    int FRefusalAt;
};

TEST(WindowPromptLines, NameCountRefusalAndEscInThatOrder)
{
    const TCase Cases[] = {
        {{"LO", 128, 96, 9, ""}, {"Cross LO: tap where its lines meet", "9 crosses left", "Esc cancels"}, -1},
        {{"bottom", 512, 672, 2, ""}, {"Cross bottom: tap where its lines meet", "2 crosses left", "Esc cancels"}, -1},
        {{"left", 128, 384, 1, ""}, {"Cross left: tap where its lines meet", "1 cross left", "Esc cancels"}, -1},
        {{"LU", 128, 672, 6, "Refused: a drag"},
         {"Cross LU: tap where its lines meet", "6 crosses left", "Refused: a drag", "Esc cancels"},
         2},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.FPrompt.FName);
        const std::vector<TPromptLine> Lines = PromptLines(Case.FPrompt);
        // Ends the test on a wrong count, since the loop indexes FTexts by the size of Lines.
        ASSERT_EQ(Lines.size(), Case.FTexts.size());
        for (size_t Line = 0; Line < Lines.size(); ++Line) {
            EXPECT_EQ(Lines[Line].FText, Case.FTexts[Line]);
            // Checked on every line: with FRefusalAt at -1 no index matches, so none may be
            // flagged.
            EXPECT_EQ(Lines[Line].FRefusal, static_cast<int>(Line) == Case.FRefusalAt);
        }
    }
}

TEST(WindowPromptLines, TheResultGivesItsTitleTheVerdictAndHowToCloseIt)
{
    const TResultScreen Result{"Checked", {}, {}, {}, "the stack as it is now lands every tap within 1.00 px."};
    const std::vector<TPromptLine> Lines = ResultLines(Result);
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_EQ(Lines[0].FText, "Checked");
    EXPECT_EQ(Lines[1].FText, Result.FVerdict);
    EXPECT_EQ(Lines[2].FText, "A key or a tap closes this screen");
    for (const TPromptLine& Line : Lines)
        EXPECT_FALSE(Line.FRefusal);
}

TEST(WindowPromptLines, AMarksLabelIsItsDistanceAsTheReportRoundsIt)
{
    // Two decimals even for zero, rounded and not cut: 2.2360679 gives 2.24.
    EXPECT_EQ(MarkLabel(0), "0.00 px");
    EXPECT_EQ(MarkLabel(2.2360679), "2.24 px");
    EXPECT_EQ(MarkLabel(97.9157), "97.92 px");
    EXPECT_EQ(MarkLabel(12345.678), "12345.68 px");
}

} // namespace
