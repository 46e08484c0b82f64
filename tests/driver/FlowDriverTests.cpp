// Whole flows through the executable: the flow controller's state fields on a first launch
// and on a later day, and the bot playing on its own.
#include <gtest/gtest.h>

#include <string>

#include "driver/DriverSupport.h"

// Compares two launches on one data dir: day 1 goes straight into the bag level, while a stored
// later day stops at the menu.
TEST(FlowDriver, AFirstLaunchOpensTheFirstBagLevelAndALaterDayTheMenu)
{
    TempDir dir;
    // The answers are numbered from 0, so the two state commands are 1 and 5. Day is set before
    // restart because the new launch has to find it in the store.
    const DriverRun run = RunDriver(dir.path(), "advance 3\nstate\npref.set Day int 3\nrestart\nadvance 3\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 6u);
    const nlohmann::json& first = run.answers[1];
    EXPECT_EQ(first["day"], 1);
    EXPECT_EQ(first["levelIndex"], 0);
    EXPECT_EQ(first["levelKind"], "luggages");
    EXPECT_EQ(first["money"], 0.0);
    EXPECT_EQ(first["score"], 0);
    EXPECT_EQ(first["moveObjects"], false);
    EXPECT_EQ(first["buttonsInteractable"], false);
    // Three seconds in, either the intro or the instructions may be showing, so the expected
    // camera below is chosen from the state reported.
    const std::string state = first["state"];
    EXPECT_TRUE(state == "LUGGAGES_SCAN_INTRO" || state == "INSTRUCTIONS") << state << ": no menu on day 1";
    EXPECT_EQ(first["camera"], state == "INSTRUCTIONS" ? "CM_BagInstructions" : "CM_BagIntro");

    const nlohmann::json& later = run.answers[5];
    EXPECT_EQ(later["day"], 3);
    EXPECT_EQ(later["state"], "MENU");
    EXPECT_EQ(later["camera"], "CM_Home");
}

TEST(FlowDriver, TheBotPlaysLevelsOnItsOwnAndReportsWhatItEarned)
{
    // The two modes are opposite extremes: all answers right or none.
    struct Case {
        const char* mode;
        bool allCorrect;
        bool noneCorrect;
    };
    for (const Case& c : {Case{"perfect", true, false}, Case{"wrong", false, true}}) {
        SCOPED_TRACE(c.mode);
        TempDir dir;
        // The script is empty because the bot does the playing; the single answer is its summary.
        const DriverRun run = RunDriver(dir.path(), "", {"--bot", c.mode, "--bot-seconds", "150"});
        // Only the last 2000 characters of a long standard error are shown; the size check keeps
        // the start offset from going below zero.
        ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(run.stderrText.size() > 2000 ? run.stderrText.size() - 2000
                                                                                         : 0);
        ASSERT_EQ(run.answers.size(), 1u) << "one summary line";
        const nlohmann::json& s = run.answers[0];
        EXPECT_EQ(s["ok"], true);
        EXPECT_TRUE(s["stuck"].is_null()) << s;
        EXPECT_GE(s["levelsPlayed"].get<int>(), 2) << s;
        // Without at least one answer, the comparisons of correctAnswers below would hold for a
        // bot that did nothing.
        EXPECT_GT(s["answers"].get<int>(), 0);
        EXPECT_GT(s["money"].get<float>(), 0.0f) << "every finished level pays";
        EXPECT_GE(s["day"].get<int>(), 2) << "the tutorial day is over";
        // A level with everything right earns 3 stars and one with everything wrong still earns 1.
        for (const auto& stars : s["starsPerLevel"])
            EXPECT_EQ(stars.get<int>(), c.allCorrect ? 3 : 1) << s;
        if (c.allCorrect) {
            EXPECT_EQ(s["correctAnswers"], s["answers"]);
        }
        if (c.noneCorrect) {
            EXPECT_EQ(s["correctAnswers"], 0);
        }
    }
}
