// A rewarded video that fails to play must give the player the screen back: every screen
// that offers a video hears the failure and its buttons work again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver/PlayerSteps.h"

using nlohmann::json;

namespace {
// Advances until a button named `name` is reachable (at most `seconds`); whether it is.
bool WaitForButton(DriverSession& game, const std::string& name, double seconds = 10.0)
{
    for (double t = 0.0; t < seconds; t += 0.1) {
        for (const json& b : game.Send("buttons").value("buttons", json::array())) {
            const std::string path = b["path"];
            if (b["reachable"] == true && path.substr(path.rfind('/') + 1) == name)
                return true;
        }
        game.Send("advance 0.1");
    }
    return false;
}

bool VideoOnScreen(DriverSession& game) { return game.Send("ad status")["status"]["showing"].is_object(); }
} // namespace

TEST(RewardFailureDriver, EveryScreenOfferingAVideoGivesItsButtonsBackWhenTheVideoFailsToPlay)
{
    struct Case {
        const char* screen;
        const char* button; // the button that starts the video
        std::function<void(DriverSession&)> reach;
    };
    const Case cases[] = {
        {"results", "BtMultiply",
         [](DriverSession& game) {
             StartOnDay(game, 2);
             TapFirst(game, {"PlayButton"});
             AcceptContractOf(game, 1);
             PlayUntil(game, [](const json& s) { return s["state"] == "SUCCESS"; });
         }},
        {"unlock", "VideoButton",
         [](DriverSession& game) {
             // One level more completes the third unlock, an item (3 levels, 2 done).
             game.Send("pref.set ObjectToUnlockIndex int 2");
             game.Send("pref.set MiniGamesCount int 6");
             StartOnDay(game, 2);
             TapFirst(game, {"PlayButton"});
             AcceptContractOf(game, 1);
             PlayUntil(game, [](const json& s) { return s["state"] == "UNLOCKPROGRESSION"; });
         }},
        {"extra coins", "RewardButton",
         [](DriverSession& game) {
             StartOnDay(game, 2);
             TapFirst(game, {"CoinsButton"});
         }},
        {"board, VIP page", "AcceptButton",
         [](DriverSession& game) {
             StartOnDay(game, 2);
             // The VIP page is drawn at each opening of the board.
             for (int i = 0; i < 30; ++i) {
                 TapFirst(game, {"PlayButton"});
                 game.Send("advance 1.5");
                 const json board = game.Send("state")["board"];
                 if (board.is_object() && board["hasVip"] == true) {
                     // The VIP contract is the last page.
                     for (int k = 0; k < 20 && game.Send("state")["board"]["current"].get<std::size_t>() + 1 <
                                                   board["pages"].size();
                          ++k) {
                         TapFirst(game, {"NextButton"});
                         game.Send("advance 0.5");
                     }
                     return;
                 }
                 TapFirst(game, {"HomeButton"});
                 game.Send("advance 1.5");
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        TempDir dir;
        DriverSession game(dir.path());
        game.Send("advance 1");
        c.reach(game);
        ASSERT_TRUE(WaitForButton(game, c.button))
            << "the screen offers no video button" << game.Send("buttons") << game.Send("state");
        const json before = game.Send("state");
        const std::string stateBefore = before["state"];
        if (before["board"].is_object()) {
            ASSERT_EQ(before["board"]["pages"][before["board"]["current"].get<int>()]["vip"], true);
        }

        ASSERT_EQ(game.Send("ad next fail")["ok"], true);
        ASSERT_TRUE(TapFirst(game, {c.button}));
        game.Send("advance 2");
        EXPECT_FALSE(VideoOnScreen(game));
        EXPECT_EQ(game.Send("state")["state"], stateBefore);

        // The same button starts a video again.
        ASSERT_TRUE(WaitForButton(game, c.button, 3.0)) << "the video button stays unusable";
        ASSERT_TRUE(TapFirst(game, {c.button}));
        game.Send("frames 2");
        EXPECT_TRUE(VideoOnScreen(game)) << "no video after the second tap";
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}
