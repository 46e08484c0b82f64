// Details a player reads on screen: hints that go with their hand, what an ad offers.
#include <gtest/gtest.h>

#include <string>

#include "driver/PlayerSteps.h"

using nlohmann::json;

namespace {
// Whether a text in the driver's `texts` answer equals `text` as a whole; a longer text that
// merely contains it does not count. Each call asks again, so the result holds for the current
// frame only.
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
    // Seen first, so that its absence after the swipe means it went away and not that it never
    // came.
    ASSERT_TRUE(Shows(game, "Swipe to see more flights")) << "the first board shows the swipe tutorial";
    ASSERT_TRUE(TapFirst(game, {"NextButton"}));
    game.Send("advance 1.5");
    EXPECT_FALSE(Shows(game, "Swipe to see more flights")) << "the hand has faded, its hint must go too";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// The video tells what the screen that asked for it offers (the simulated ad shows it).
TEST(ScreenDetailsDriver, ARewardedVideoOffersWhatItsScreenGives)
{
    TempDir dir;
    DriverSession game(dir.path());
    game.Send("advance 1");
    StartOnDay(game, 2);
    // Set before the tap, since it applies to the next video asked for.
    game.Send("ad next noreward");
    ASSERT_TRUE(TapFirst(game, {"CoinsButton"}));
    game.Send("advance 1");
    ASSERT_TRUE(TapFirst(game, {"RewardButton"}));
    // Two frames are enough for the request to reach the ad manager, and the state is read while
    // the video is still up.
    game.Send("frames 2");
    json s = game.Send("state");
    EXPECT_EQ(s["adManager"]["placement"], "extra_coins");
    EXPECT_EQ(s["adManager"]["offer"], "100 coins") << "the popup gives homeWonCoins";
    game.Send("ad close");
    game.Send("advance 6");
    // The result is not checked: a popup that has already gone is fine, and the tap on PlayButton
    // below shows that the home screen is reachable.
    TapFirst(game, {"CloseButton"});
    game.Send("advance 1");

    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    AcceptContractOf(game, 1);
    const json results = PlayUntil(game, [](const json& st) { return st["view"] == "SUCCESS"; });
    ASSERT_TRUE(results.is_object());
    game.Send("advance 1.5");
    ASSERT_TRUE(TapFirst(game, {"BtMultiply"}));
    game.Send("frames 2");
    s = game.Send("state");
    EXPECT_EQ(s["adManager"]["placement"], "multiply_coins");
    // The fraction is cut before the multiplication: 40.6 coins become 40, and the offer must read
    // 200 coins, not 203.
    const int coins = static_cast<int>(results["resultMoney"].get<double>()) * 5;
    EXPECT_EQ(s["adManager"]["offer"], std::to_string(coins) + " coins (your coins x5)");
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// The board fades in behind its waiting screen: no glimpse of the flights before it.
TEST(ScreenDetailsDriver, TheBoardShowsItsWaitingScreenFromItsFirstFrame)
{
    TempDir dir;
    DriverSession game(dir.path());
    game.Send("advance 1");
    StartOnDay(game, 2);
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    bool boardSeen = false;
    bool waitingSeen = false;
    // At most 50 steps of 0.1 second, so 5 seconds for the board to appear. The waiting text is
    // looked for before the Accept button at each step, so a step that shows both passes.
    for (int i = 0; i < 50 && !boardSeen; ++i) {
        game.Send("advance 0.1");
        waitingSeen = waitingSeen || Shows(game, "Looking for flights...");
        if (Shows(game, "Accept")) {
            boardSeen = true;
            EXPECT_TRUE(waitingSeen) << "the flights showed before the waiting screen";
        }
    }
    // Without this, a board that never opened would pass, as the check in the loop would not have
    // run.
    EXPECT_TRUE(boardSeen);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}
