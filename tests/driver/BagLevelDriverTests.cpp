// The bag level end to end through the driver: a fresh data dir starts day 1 straight in
// the tutorial's bag level; answering every bag right, by the `current` verdict the driver
// reports, reaches SUCCESS with three stars and the coins the contract pays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
json ReadContent(const std::string& relative)
{
    std::ifstream in(std::string(AS_SOURCE_DIR) + "/content/data/" + relative);
    return json::parse(in);
}

// The coins a 3-star play of the tutorial can pay: MaxMoney times the factor of any
// destination open on day 1, divided by the number of levels, in single precision, rounded up.
std::set<float> TutorialCoins()
{
    const json contract = ReadContent("contracts/day01_tutorial.json");
    const json game = ReadContent("game.json");
    const float max = contract["MaxMoney"].get<float>();
    const float levels = static_cast<float>(contract["levels"].size());
    std::set<float> coins;
    for (const json& d : game["destinationsList"]) {
        if (d["daysToUnlock"].get<int>() != 0)
            break;
        coins.insert(std::ceil(max * d["multiplicator"].get<float>() / levels));
    }
    return coins;
}
} // namespace

TEST(BagLevelDriver, DayOneAnsweredRightEndsInSuccessWithThreeStarsAndTheContractsCoins)
{
    // The tutorial's row: clothes, katana + banana, camera kit, toys, handgun; weapons forbidden.
    const bool answers[] = {true, false, true, true, false};
    std::string script = "advance 6\nstate\nlevel\nstate.set INSTRUCTIONS\nadvance 1.5\nstate.set LUGGAGES_SCAN\n";
    for (bool approve : answers)
        script += std::string("advance 3.5\nstate\npress ") + (approve ? "approve" : "reject") + "\n";
    script += "advance 4\nstate\n";

    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 6u + 3u * 5u + 2u);
    for (const json& a : run.answers)
        ASSERT_EQ(a["ok"], true) << a;

    const json& start = run.answers[1];
    EXPECT_TRUE(start["state"] == "LUGGAGES_SCAN_INTRO" || start["state"] == "INSTRUCTIONS") << start;
    EXPECT_EQ(start["checked"], 0);
    EXPECT_EQ(start["toCheck"], 5);
    const json& level = run.answers[2];
    EXPECT_EQ(level["file"], "levels/bag_tutorial.json");
    ASSERT_EQ(level["row"].size(), 5u);

    for (std::size_t i = 0; i < std::size(answers); ++i) {
        const json& before = run.answers[6 + 3 * i + 1];
        SCOPED_TRACE("bag " + std::to_string(i) + ": " + before.dump());
        EXPECT_EQ(before["state"], "LUGGAGES_SCAN");
        EXPECT_EQ(before["checked"], static_cast<int>(i));
        EXPECT_EQ(before["buttonsInteractable"], true);
        ASSERT_TRUE(before["current"].is_object());
        EXPECT_EQ(before["current"]["acceptable"], answers[i]);
        EXPECT_EQ(before["current"]["name"], level["row"][i]["name"]);
        EXPECT_EQ(before["stars"]["progress"], static_cast<int>(i));
        EXPECT_EQ(run.answers[6 + 3 * i + 2]["pressed"], answers[i] ? "approve" : "reject");
    }

    const json& end = run.answers.back();
    EXPECT_EQ(end["state"], "SUCCESS") << end;
    EXPECT_EQ(end["checked"], 5);
    EXPECT_EQ(end["stars"]["bar"], 3);
    EXPECT_EQ(end["stars"]["result"], 3);
    EXPECT_EQ(end["score"], 5);
    const std::set<float> coins = TutorialCoins();
    EXPECT_TRUE(coins.count(end["resultMoney"].get<float>())) << end["resultMoney"];
}
