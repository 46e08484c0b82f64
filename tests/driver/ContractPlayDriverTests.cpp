// Whole contracts played through a live driver session, as a player would: the board, every
// level of the contract with each bag judged while its suitcase is on the belt, the results
// and unlock screens between levels, and the skip of a level.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
// The last path segment of a button.
std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Taps the first reachable button named one of `names` (in that order of preference);
// whether one was tapped.
bool TapFirst(DriverSession& game, const std::vector<std::string>& names)
{
    const json buttons = game.Send("buttons");
    for (const std::string& name : names)
        for (const json& b : buttons.value("buttons", json::array()))
            if (b["reachable"] == true && Leaf(b["path"]) == name)
                return game.Send("tap " + b["path"].get<std::string>())["ok"] == true;
    return false;
}

// Makes the saved day `day` and relaunches on it; the session waits on the menu.
void StartOnDay(DriverSession& game, int day)
{
    game.Send("pref.set Day int " + std::to_string(day));
    game.Send("restart");
    game.Send("advance 2");
}

// Pages the open board to a contract of `levels` levels and accepts it.
void AcceptContractOf(DriverSession& game, std::size_t levels)
{
    for (int i = 0; i < 40; ++i) {
        game.Send("advance 0.5");
        const json board = game.Send("state")["board"];
        if (!board.is_object() || board["waiting"] == true)
            continue;
        const int current = board["current"];
        if (board["pages"][current]["levels"] == levels) {
            if (TapFirst(game, {"AcceptButton"}))
                return;
        } else {
            TapFirst(game, {"NextButton"});
        }
    }
    ADD_FAILURE() << "no contract of " << levels << " levels was accepted";
}

struct Judgement {
    int level;
    int bag;
    json current;
};

bool Judging(const json& s)
{
    return s["state"] == "LUGGAGES_SCAN" && s["current"].is_object() && s["buttonsInteractable"] == true &&
           s["moveObjects"] == false;
}

// The step a player takes on the state answer `s`: a popup answered, a bag judged right
// (recorded in `judged`), the screen's button to lead on. Time is not advanced.
void PlayerStep(DriverSession& game, const json& s, std::vector<Judgement>* judged = nullptr)
{
    const std::string state = s["state"];
    if (!s["popups"].empty() && TapFirst(game, {"LaterButton", "CloseButton", "SkipButton", "NoButton"}))
        return;
    if (Judging(s)) {
        if (judged)
            judged->push_back({s["levelIndex"].get<int>(), s["checked"].get<int>(), s["current"]});
        game.Send(s["current"]["acceptable"] == true ? "press approve" : "press reject");
    } else if (state == "INSTRUCTIONS") {
        TapFirst(game, {"StartButton", "ClipboardButton", "PlayButton"});
    } else if (state == "SUCCESS") {
        TapFirst(game, {"BtNext", "NextButton"});
    } else if (state == "UNLOCKPROGRESSION") {
        TapFirst(game, {"ClaimButton", "SkipButton", "NextButton"});
    }
}

// Plays as a player would until `until` holds for a state answer (returned), or for at
// most `seconds` of game time (a discarded value).
json PlayUntil(DriverSession& game, const std::function<bool(const json&)>& until, double seconds = 240.0,
               std::vector<Judgement>* judged = nullptr)
{
    for (double t = 0.0; t < seconds; t += 0.1) {
        const json s = game.Send("state");
        if (!s.is_object())
            break;
        if (until(s))
            return s;
        PlayerStep(game, s, judged);
        game.Send("advance 0.1");
    }
    return json::value_t::discarded;
}

// Plays the accepted contract to its end (DAY_END), answering every bag right.
std::vector<Judgement> PlayContract(DriverSession& game)
{
    std::vector<Judgement> judged;
    const json end = PlayUntil(game, [](const json& s) { return s["state"] == "DAY_END"; }, 240.0, &judged);
    EXPECT_TRUE(end.is_object()) << "the contract did not reach DAY_END";
    return judged;
}
} // namespace

TEST(ContractPlayDriver, EveryBagOfEveryLevelKeepsItsSuitcaseUntilItsJudgement)
{
    TempDir dir;
    DriverSession game(dir.path());
    StartOnDay(game, 2);
    ASSERT_EQ(game.Send("state")["state"], "MENU");
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    AcceptContractOf(game, 3);

    const std::vector<Judgement> judged = PlayContract(game);
    std::vector<int> bagsPerLevel(3, 0);
    for (const Judgement& j : judged) {
        ASSERT_GE(j.level, 0);
        ASSERT_LT(j.level, 3);
        ++bagsPerLevel[static_cast<std::size_t>(j.level)];
        EXPECT_EQ(j.current["model"], true) << "level " << j.level << ", bag " << j.bag << ": " << j.current;
    }
    for (int n : bagsPerLevel)
        EXPECT_GT(n, 0) << "a level of the contract was not played";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// A skip video asked right after the last answer (as a tap on the HUD's skip button used to
// do) must not end the level: the level's results, coins and unlock come as without it,
// whether its payout lands on the results screen (default timings) or during the wait
// before them (a video that pays at once).
TEST(ContractPlayDriver, ASkipAfterTheLastAnswerIsRefusedAndTheLevelPaysItsCoins)
{
    struct Case {
        const char* name;
        const char* adSettings;
    };
    const Case cases[] = {
        {"payout on the results screen", "{}"},
        {"payout before the results", R"({"rewardedSeconds": 0.05, "autoCloseSeconds": 0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::ofstream(dir.path() / "ad-network.json") << c.adSettings;
        DriverSession game(dir.path());
        StartOnDay(game, 2);
        ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
        AcceptContractOf(game, 3);

        const json last = PlayUntil(game, [](const json& s) {
            return Judging(s) && s["checked"].get<int>() + 1 == s["toCheck"].get<int>();
        });
        ASSERT_TRUE(last.is_object());
        ASSERT_EQ(last["levelIndex"], 0);
        const float moneyBefore = last["money"];
        game.Send(last["current"]["acceptable"] == true ? "press approve" : "press reject");
        game.Send("frames 1");
        EXPECT_EQ(game.Send("tap InGameView/SafeArea/SkipButton")["ok"], false) << "the skip button is live after the last answer";
        ASSERT_EQ(game.Send("rewarded next_level luggages")["ok"], true);

        // The results of this level, not of the next one, and they wait for the player
        // until the video has paid out.
        json results = PlayUntil(game, [](const json& s) { return s["state"] == "SUCCESS" && s["view"] == "SUCCESS"; }, 20.0);
        ASSERT_TRUE(results.is_object());
        EXPECT_EQ(results["levelIndex"], 0);
        // The video (5 s with the default timings) has paid out well within 8 s.
        game.Send("advance 8");
        results = game.Send("state");
        EXPECT_EQ(results["state"], "SUCCESS");
        EXPECT_EQ(results["levelIndex"], 0);
        ASSERT_TRUE(results["resultMoney"].is_number()) << results;
        const float coins = results["resultMoney"];
        EXPECT_GT(coins, 0.0f);

        const json unlock = PlayUntil(game, [](const json& s) { return s["state"] == "UNLOCKPROGRESSION"; }, 20.0);
        ASSERT_TRUE(unlock.is_object()) << "the unlock screen was skipped";
        EXPECT_EQ(unlock["levelIndex"], 0);
        EXPECT_FLOAT_EQ(unlock["money"].get<float>(), moneyBefore + coins);
        const json next = PlayUntil(game, Judging, 30.0);
        ASSERT_TRUE(next.is_object());
        EXPECT_EQ(next["levelIndex"], 1);
        EXPECT_EQ(next["checked"], 0);

        // In play, the skip still skips: the video pays out and the third level comes.
        json tap;
        for (int i = 0; i < 10 && (tap = game.Send("tap InGameView/SafeArea/SkipButton"))["ok"] != true; ++i)
            game.Send("advance 0.1"); // the HUD is still fading in
        ASSERT_EQ(tap["ok"], true) << tap;
        json skipped;
        for (int i = 0; i < 300 && !(skipped = game.Send("state"))["levelIndex"].is_number_integer(); ++i)
            game.Send("advance 0.1");
        for (int i = 0; i < 300 && skipped["levelIndex"] != 2; ++i) {
            game.Send("advance 0.1");
            skipped = game.Send("state");
        }
        EXPECT_EQ(skipped["levelIndex"], 2) << skipped;
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}
