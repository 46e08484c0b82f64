// Whole contracts played through a live driver session, as a player would: the board, every
// level of the contract with each bag judged while its suitcase is on the belt, the results
// and unlock screens between levels, and the skip of a level.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver/PlayerSteps.h"

using nlohmann::json;

TEST(ContractPlayDriver, EveryBagOfEveryLevelKeepsItsSuitcaseUntilItsJudgement)
{
    TempDir dir;
    DriverSession game(dir.path());
    StartOnDay(game, 2);
    ASSERT_EQ(game.Send("state")["state"], "MENU");
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    AcceptContractOf(game, 3, true); // the day's longest contract: check-in, bags, passengers

    const std::vector<Judgement> judged = PlayContract(game);
    std::map<int, int> bagsPerLevel;
    for (const Judgement& j : judged) {
        ASSERT_GE(j.level, 0);
        ++bagsPerLevel[j.level];
        EXPECT_EQ(j.current["model"], true) << "level " << j.level << ", bag " << j.bag << ": " << j.current;
    }
    EXPECT_GE(bagsPerLevel.size(), 1u) << "the bag level of the contract was played";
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
        AcceptContractOf(game, 2); // a bag level, then passengers

        const json last = PlayUntil(
            game, [](const json& s) { return Judging(s) && s["checked"].get<int>() + 1 == s["toCheck"].get<int>(); });
        ASSERT_TRUE(last.is_object());
        const int level = last["levelIndex"];
        const float moneyBefore = last["money"];
        game.Send(last["current"]["acceptable"] == true ? "press approve" : "press reject");
        game.Send("frames 1");
        EXPECT_EQ(game.Send("tap InGameView/SafeArea/SkipButton")["ok"], false)
            << "the skip button is live after the last answer";
        ASSERT_EQ(game.Send("rewarded next_level luggages")["ok"], true);

        // The results of this level, not of the next one, and they wait for the player
        // until the video has paid out.
        json results = PlayUntil(
            game, [](const json& s) { return s["state"] == "SUCCESS" && s["view"] == "SUCCESS"; }, 20.0);
        ASSERT_TRUE(results.is_object());
        EXPECT_EQ(results["levelIndex"], level);
        // The video (5 s with the default timings) has paid out well within 8 s.
        game.Send("advance 8");
        results = game.Send("state");
        EXPECT_EQ(results["state"], "SUCCESS");
        EXPECT_EQ(results["levelIndex"], level);
        ASSERT_TRUE(results["resultMoney"].is_number()) << results;
        const float coins = results["resultMoney"];
        EXPECT_GT(coins, 0.0f);

        const json unlock = PlayUntil(
            game, [](const json& s) { return s["state"] == "UNLOCKPROGRESSION"; }, 20.0);
        ASSERT_TRUE(unlock.is_object()) << "the unlock screen was skipped";
        EXPECT_EQ(unlock["levelIndex"], 0);
        EXPECT_FLOAT_EQ(unlock["money"].get<float>(), moneyBefore + coins);
        const json next = PlayUntil(
            game,
            [](const json& s) {
                return s["state"] == "PASSENGERS" && s["lens"].is_object() && s["lens"]["shown"] == true;
            },
            40.0);
        ASSERT_TRUE(next.is_object());
        EXPECT_EQ(next["levelIndex"], 1);
        EXPECT_EQ(next["checked"], 0);

        // In play, the skip still skips: the video pays out and the contract, whose last
        // level this is, ends.
        json tap;
        for (int i = 0; i < 10 && (tap = game.Send("tap PassengerView/SafeArea/SkipButton"))["ok"] != true; ++i)
            game.Send("advance 0.1"); // the HUD is still fading in
        ASSERT_EQ(tap["ok"], true) << tap;
        json skipped;
        for (int i = 0; i < 300 && (skipped = game.Send("state"))["state"] != "DAY_END"; ++i)
            game.Send("advance 0.1");
        EXPECT_EQ(skipped["state"], "DAY_END") << skipped;
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}

// Wrong answers in the check-in and passenger levels are explained, each by the rule it
// broke, in the player's words (no unfilled variable, no missing text).
TEST(ContractPlayDriver, WrongAnswersOfEveryLevelKindAreExplained)
{
    TempDir dir;
    DriverSession game(dir.path());
    StartOnDay(game, 2);
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    AcceptContractOf(game, 3, true); // the large flight: check-in, bags and a passenger level

    std::map<std::string, std::string> explained; // kind -> text
    for (double t = 0.0; t < 240.0; t += 0.1) {
        const json s = game.Send("state");
        if (s["state"] == "DAY_END")
            break;
        const bool otherKind = (s["state"] == "PASSENGERS" || s["state"] == "LUGGAGES_CHECK") &&
                               s["current"].is_object() && s["current"].contains("acceptable") &&
                               s["buttonsInteractable"] == true && s["moveObjects"] == false;
        if (otherKind)
            game.Send(s["current"]["acceptable"] == true ? "press reject" : "press approve"); // always wrong
        else
            PlayerStep(game, s, nullptr);
        for (const json& m : s.value("mistakes", json::array()))
            explained[m["kind"]] = m["text"];
        game.Send("advance 0.1");
    }
    bool checkin = false, passenger = false;
    for (const auto& [kind, text] : explained) {
        checkin = checkin || kind == "WRONG_COLOUR" || kind == "TOO_HEAVY" || kind == "TOO_LIGHT" ||
                  kind.rfind("DESTINATION_", 0) == 0 || kind == "FINE_SUITCASE";
        passenger = passenger || kind == "HIDDEN_OBJECT" || kind == "FINE_PASSENGER";
        EXPECT_EQ(text.find('%'), std::string::npos) << kind << ": " << text;
        EXPECT_EQ(text.find("MISSING"), std::string::npos) << kind << ": " << text;
        EXPECT_EQ(text.find("object_"), std::string::npos) << kind << ": " << text;
    }
    EXPECT_TRUE(checkin) << "no check-in mistake was explained";
    EXPECT_TRUE(passenger) << "no passenger mistake was explained";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}
