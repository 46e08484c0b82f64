// Whole days in headless: the bot plays from the menu through the contract board (taking
// the VIP contract through a rewarded video when one is offered), the contract's levels,
// the day end and back to the menu, day after day; what it won is still there after a
// restart, and a second run goes on from there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
const char* const kCities[] = {"NY", "PARIS", "GIZA", "RIO_DE_JANEIRO", "BEIJING", "TOKYO", "NEWDELHI", "MOSCOW"};

// The persisted progress as the driver reads it: the state's day and money, the passport's
// stamps and the destination counters in the store.
struct Progress {
    int day = 0;
    double money = 0;
    std::set<std::string> passport;
    std::set<std::string> visitedKeys;
    int destinationIndex = 0;
    int daysTowardsNext = 0;
};

Progress Read(const json& state, const json& prefs)
{
    Progress p;
    p.day = state.value("day", 0);
    p.money = state.value("money", 0.0);
    for (const json& d : state["passport"]["visited"])
        p.passport.insert(d.get<std::string>());
    const json& keys = prefs["prefs"];
    for (const char* city : kCities) {
        const std::string key = std::string(city) + "Visited";
        if (keys.contains(key) && keys[key]["value"] == 1)
            p.visitedKeys.insert(city);
    }
    p.destinationIndex = keys["DestinationIndex"]["value"].get<int>();
    p.daysTowardsNext = keys["DaysDoneForNextDestinationUnlock"]["value"].get<int>();
    return p;
}
} // namespace

TEST(DayLoopDriver, TheBotPlaysDaysFromTheMenuAndTheProgressOutlivesARestart)
{
    TempDir dir;
    const DriverRun bot = RunDriver(dir.path(), "", {"--bot", "perfect", "--bot-seconds", "600"});
    ASSERT_EQ(bot.exitCode, 0) << bot.stderrText.substr(0, 2000);
    ASSERT_EQ(bot.answers.size(), 1u);
    const json& summary = bot.answers[0];
    ASSERT_TRUE(summary.value("ok", false)) << summary.dump();
    EXPECT_TRUE(summary["stuck"].is_null()) << summary.dump();
    EXPECT_EQ(summary.value("shortcuts", -1), 0)
        << "every screen was played through its own buttons: " << summary.dump();
    const int dayEnds = summary.value("dayEnds", 0);
    EXPECT_GE(dayEnds, 4) << summary.dump();
    EXPECT_GE(summary.value("menusAfterDayEnd", 0), dayEnds - 1) << "each day end returns to the menu";
    EXPECT_GE(summary.value("contracts", 0), dayEnds - 1) << "every day after the first starts at the board";
    EXPECT_GE(summary.value("vipContracts", 0), 1) << "a VIP contract was taken through a rewarded video";
    EXPECT_GE(summary.value("passportVisits", 0), 1) << "a new destination sends the player to the passport";
    EXPECT_EQ(summary.value("day", 0), 1 + dayEnds) << "a perfect player never fails a contract";
    EXPECT_GT(summary.value("money", 0.0), 0.0);
    EXPECT_GE(summary.value("stamps", 0), 3);

    // The same data dir in a new process, then a restart inside it.
    // The title screen holds the start for a moment, then the menu comes.
    const DriverRun after = RunDriver(dir.path(), "advance 2.5\nstate\nprefs\nrestart\nadvance 2.5\nstate\nprefs\n");
    ASSERT_EQ(after.exitCode, 0) << after.stderrText.substr(0, 2000);
    ASSERT_EQ(after.answers.size(), 7u);
    const Progress first = Read(after.answers[1], after.answers[2]);
    const Progress second = Read(after.answers[5], after.answers[6]);
    for (const Progress* p : {&first, &second}) {
        EXPECT_EQ(p->day, summary["day"].get<int>());
        EXPECT_NEAR(p->money, summary["money"].get<double>(), 1e-3);
        // Every start stores the unlocked destinations as visited, so a run that stopped between
        // an unlock and its stamp finds one more after the restart, never fewer.
        EXPECT_GE(static_cast<int>(p->visitedKeys.size()), summary["stamps"].get<int>());
        EXPECT_LE(static_cast<int>(p->visitedKeys.size()), p->destinationIndex);
        EXPECT_EQ(p->passport, p->visitedKeys) << "the passport lists exactly the stored stamps";
        EXPECT_GE(p->destinationIndex, 3);
    }
    EXPECT_EQ(first.daysTowardsNext, second.daysTowardsNext);
    EXPECT_EQ(first.destinationIndex, second.destinationIndex);
    // A restart on a later day starts at the menu, which sends a pending new stamp on to
    // the passport.
    EXPECT_EQ(after.answers[5]["state"], after.answers[5]["passport"]["newStamp"] == true ? "PASSEPORT" : "MENU");

    // A second run of the bot goes on from the stored day and keeps every stamp.
    const DriverRun more = RunDriver(dir.path(), "", {"--bot", "perfect", "--bot-seconds", "150", "--seed", "5"});
    ASSERT_EQ(more.exitCode, 0) << more.stderrText.substr(0, 2000);
    const json& later = more.answers.at(0);
    EXPECT_TRUE(later["stuck"].is_null()) << later.dump();
    EXPECT_GT(later.value("day", 0), summary["day"].get<int>());
    EXPECT_GE(later.value("stamps", 0), summary["stamps"].get<int>());
    // It earned more than it had, some of it spent in the shop.
    EXPECT_GT(later.value("money", 0.0) + later.value("shopSpent", 0.0), summary["money"].get<double>());
}

TEST(DayLoopDriver, ARateDialogWaitsForItsAnswerWithTheGameStopped)
{
    TempDir dir;
    // Day 6 with the pre-popup already shown: the menu asks for the rating directly.
    const DriverRun run = RunDriver(dir.path(), "pref.set Day int 6\npref.set PrepopupShown int 1\nrestart\n"
                                                "rate later\nadvance 3\nstate\nadvance 1\nstate\nrate later\n"
                                                "advance 0.1\nstate\nrate later\nrate status\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
    ASSERT_EQ(run.answers.size(), 13u);
    EXPECT_FALSE(run.answers[3].value("ok", true)) << "no dialog yet";
    const json& asked = run.answers[5];
    ASSERT_TRUE(asked["rateDialog"].is_object()) << asked.dump();
    EXPECT_EQ(asked["rateDialog"]["accept"], "Rate us");
    EXPECT_EQ(asked["timeScale"], 0.0);
    EXPECT_EQ(run.answers[7]["time"], asked["time"]) << "game time stands still while the dialog is up";
    EXPECT_EQ(run.answers[8]["answered"], "later");
    EXPECT_TRUE(run.answers[10]["rateDialog"].is_null());
    EXPECT_EQ(run.answers[10]["timeScale"], 1.0);
    EXPECT_FALSE(run.answers[11].value("ok", true));
    EXPECT_FALSE(run.answers[12]["mustShow"].get<bool>()) << "one dialog per launch";
}
