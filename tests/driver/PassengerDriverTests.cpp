// The passenger level through the driver, headless: a scripted player reaches the body
// scanner, reads the passenger's hidden objects and drags the lens onto one until it is
// found; the bot plays whole days with passenger levels in each of its three policies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "driver/DriverSupport.h"
#include "driver/PlayerSteps.h"

using nlohmann::json;

TEST(PassengerDriver, TheLensIsDraggedOntoAHiddenObjectUntilItIsFound)
{
    // Day 2's medium flight (a bag level, then passengers), played as a player would up to
    // the first passenger in the scanner; the board's order changes with its VIP page, so
    // the flight is found by its number of levels.
    TempDir dir;
    DriverSession game(dir.path());
    StartOnDay(game, 2);
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    AcceptContractOf(game, 2);
    ASSERT_TRUE(PlayUntil(game, [](const json& s) {
                    return s["state"] == "PASSENGERS" && s["lens"].is_object() && s["lens"]["shown"] == true;
                }).is_object());
    DriverRun run;
    // The first passenger of day 2 carries nothing; the second hides a forbidden object.
    for (const char* c : {"lens 10 10 10", "state", "level", "lens object 0", "press approve", "advance 5", "state",
                          "lens object 0", "advance 0.3", "state", "advance 0.6", "state"})
        run.answers.push_back(game.Send(c));
    run.exitCode = game.Finish();
    run.stderrText = game.StderrText();
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
    ASSERT_GE(run.answers.size(), 12u);
    const std::size_t n = run.answers.size();
    const json& badArgs = run.answers[n - 12];
    EXPECT_EQ(badArgs["ok"], false);
    EXPECT_NE(badArgs["error"].get<std::string>().find("at most 2 argument"), std::string::npos) << badArgs;

    const json& first = run.answers[n - 11];
    ASSERT_EQ(first["state"], "PASSENGERS") << first;
    EXPECT_EQ(first["lens"]["shown"], true);
    EXPECT_EQ(first["current"]["hiddenObjects"], json::array());
    EXPECT_EQ(first["current"]["acceptable"], true);
    const json& level = run.answers[n - 10];
    EXPECT_EQ(level["kind"], "passengers");
    EXPECT_EQ(level["queue"].size(), level["toCheck"].get<std::size_t>());
    const json& none = run.answers[n - 9];
    EXPECT_EQ(none["ok"], false) << "no object to drag onto: " << none;

    const json& second = run.answers[n - 6];
    ASSERT_TRUE(second["current"].is_object()) << second;
    ASSERT_EQ(second["current"]["hiddenObjects"].size(), 1u) << second;
    const json& object = second["current"]["hiddenObjects"][0];
    EXPECT_EQ(object["forbidden"], true);
    EXPECT_EQ(object["found"], false);
    EXPECT_EQ(second["current"]["acceptable"], false);
    const json& dragged = run.answers[n - 5];
    EXPECT_NEAR(dragged["lens"]["x"].get<double>(), object["screen"][0].get<double>(), 1.0);
    EXPECT_NEAR(dragged["lens"]["y"].get<double>(), object["screen"][1].get<double>(), 1.0);
    EXPECT_EQ(run.answers[n - 3]["current"]["hiddenObjects"][0]["found"], false) << "found only after 0.75 s";
    EXPECT_EQ(run.answers[n - 1]["current"]["hiddenObjects"][0]["found"], true);
}

TEST(PassengerDriver, TheBotPlaysPassengerLevelsInEachPolicy)
{
    struct Case {
        const char* policy;
        int starsPerLevel; // 0: any
    };
    for (const Case& c : {Case{"perfect", 3}, Case{"wrong", 1}, Case{"random", 0}}) {
        TempDir dir;
        const DriverRun bot = RunDriver(dir.path(), "", {"--bot", c.policy, "--bot-seconds", "480"});
        ASSERT_EQ(bot.exitCode, 0) << c.policy << bot.stderrText.substr(0, 2000);
        ASSERT_EQ(bot.answers.size(), 1u) << c.policy;
        const json& summary = bot.answers[0];
        EXPECT_TRUE(summary["stuck"].is_null()) << summary.dump();
        EXPECT_EQ(summary.value("shortcuts", -1), 0) << summary.dump();
        const json& passengers = summary["levelsByKind"]["passengers"];
        const int levels = passengers["levels"].get<int>();
        EXPECT_GE(levels, 1) << c.policy << ": " << summary.dump();
        if (c.starsPerLevel > 0) {
            EXPECT_EQ(passengers["stars"].get<int>(), c.starsPerLevel * levels) << c.policy;
        }
        EXPECT_GE(summary["lensSweeps"].get<int>(), levels) << "every passenger is swept before the answer";
        EXPECT_EQ(summary["hiddenObjects"]["found"], summary["hiddenObjects"]["hidden"]) << summary.dump();
    }
}
