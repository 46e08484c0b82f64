// The rate dialog the desktop draws in its window where no native message box can be shown:
// its buttons sit inside its card, side by side, and only a tap on one of them answers.
#include <gtest/gtest.h>

#include "sdk/ratebox/RateDialog.h"

TEST(DesktopRateDialog, OnlyATapOnAButtonAnswersAndEachButtonGivesItsAnswer)
{
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const RateDialog::Layout l = RateDialog::LayoutFor(w, h);
        for (const Rect& button : {l.accept, l.later}) {
            EXPECT_GE(button.x, l.card.x);
            EXPECT_LE(button.xMax(), l.card.xMax());
            EXPECT_GE(button.y, l.card.y);
            EXPECT_LE(button.yMax(), l.card.yMax());
        }
        EXPECT_FALSE(l.accept.Overlaps(l.later));
        EXPECT_EQ(RateDialog::ChoiceAt(l, l.accept.center()), std::optional<bool>(true));
        EXPECT_EQ(RateDialog::ChoiceAt(l, l.later.center()), std::optional<bool>(false));
        EXPECT_EQ(RateDialog::ChoiceAt(l, l.card.center() + glm::vec2(0, l.card.height * 0.3f)), std::nullopt);
        EXPECT_EQ(RateDialog::ChoiceAt(l, {1.0f, 1.0f}), std::nullopt);
    }
}

TEST(DesktopRateDialog, ADialogAnsweredElsewhereClosesWithoutAnAnswerAndTakesNoTap)
{
    RateDialog dialog;
    int answers = 0;
    dialog.Show({"Title", "Text", "Rate us", "Not now"}, [&](bool) { ++answers; });
    ASSERT_TRUE(dialog.Showing());
    dialog.Close();
    EXPECT_FALSE(dialog.Showing());
    const RateDialog::Layout l = RateDialog::LayoutFor(540, 960);
    EXPECT_FALSE(dialog.Tap(l.accept.center(), 540, 960));
    EXPECT_EQ(answers, 0);
}
