// Details a player reads on screen: hints that go with their hand, what an ad offers.
#include <gtest/gtest.h>

#include <string>

#include "driver/PlayerSteps.h"

using nlohmann::json;

namespace {
bool Shows(DriverSession& game, const std::string& text)
{
    const json texts = game.Send("texts");
    for (const json& t : texts["texts"])
        if (t["text"] == text)
            return true;
    return false;
}
} // namespace

TEST(ScreenDetailsDriver, TheBoardsSwipeHintGoesWithItsHand)
{
    TempDir dir;
    DriverSession game(dir.path());
    game.Send("advance 1");
    StartOnDay(game, 2);
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    game.Send("advance 3.5"); // past the board's waiting screen
    ASSERT_TRUE(Shows(game, "Swipe to see more flights")) << "the first board shows the swipe tutorial";
    ASSERT_TRUE(TapFirst(game, {"NextButton"}));
    game.Send("advance 1.5");
    EXPECT_FALSE(Shows(game, "Swipe to see more flights")) << "the hand has faded, its hint must go too";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}
