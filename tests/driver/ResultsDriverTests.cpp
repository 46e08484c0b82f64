// The end of a level through the driver, headless, as a player plays it: the results screen
// pays the level's coins (or five times them after a rewarded video of the simulated
// network), the unlock screen counts the level, and the flow moves on to the contract's
// next level through IN_BETWEEN_PHASES.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"

namespace {
// A driver script that remembers where each command's answer will be.
class Script {
public:
    std::size_t Add(const std::string& command)
    {
        m_text += command + "\n";
        return m_count++;
    }
    // Adds `commands` in order; where the last one's answer will be.
    std::size_t AddAll(std::initializer_list<const char*> commands)
    {
        for (const char* command : commands)
            Add(command);
        return m_count - 1;
    }
    const std::string& Text() const { return m_text; }

    // From a fresh store on day 2: the menu, the board's first contract (two levels or three,
    // whether or not the board has a VIP page), to the first level's clipboard.
    std::size_t ToClipboard()
    {
        for (const char* command :
             {"pref.set Day int 2", "restart", "advance 3", "tap MainMenuView/SafeArea/PlayButton", "advance 3",
              "advance 1.5", "tap ContractView/SafeArea/ContractScreen/AcceptButton", "advance 3"})
            Add(command);
        return Add("state");
    }
    // Then play, from the clipboard of the level's kind (`clipboardView`).
    void ToFirstLevel(const std::string& clipboardView)
    {
        ToClipboard();
        Add("tap " + clipboardView + "/SafeArea/Clipboard/StartButton");
        Add("advance 2");
    }
    // Every bag or suitcase answered as given, then the results screen given time to open.
    void Answer(const std::vector<bool>& approve)
    {
        for (bool a : approve) {
            Add(std::string("press ") + (a ? "approve" : "reject"));
            Add("advance 3");
        }
        Add("advance 1");
    }

private:
    std::string m_text;
    std::size_t m_count = 0;
};

// The first level as a first session finds it: the clipboard view of its kind (a bag level's
// or a check-in level's, whichever the contract starts with) and the right answer for each
// bag or suitcase, in order.
struct FirstLevel {
    std::string clipboardView;
    std::string levelType; // as the analytics name it: "luggages" or "luggages_check"
    std::vector<bool> answers;
};

FirstLevel ReadFirstLevel()
{
    TempDir dir;
    Script script;
    const std::size_t clipboard = script.ToClipboard();
    const std::size_t level = script.Add("level");
    const DriverRun run = RunDriver(dir.path(), script.Text());
    FirstLevel first;
    if (run.answers.size() <= level || !run.answers[level].contains("row"))
        return first;
    const bool checkin = run.answers[clipboard]["state"] == "LUGGAGES_CHECK_INSTRUCTIONS";
    first.clipboardView = checkin ? "LuggagesCheckInstructionsView" : "InstructionsView";
    first.levelType = checkin ? "luggages_check" : "luggages";
    for (const auto& item : run.answers[level]["row"])
        if (item.is_object())
            first.answers.push_back(item["acceptable"].get<bool>());
    return first;
}

// Each test starts with the first level played right, to its results screen (`results` is
// where the answer of `state` there will be), and adds its own commands.
class ResultsDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        first = ReadFirstLevel();
        ASSERT_GE(first.answers.size(), 2u) << "no level in play: did the menu or the contract board change?";
        script.ToFirstLevel(first.clipboardView);
        script.Answer(first.answers);
        results = script.Add("state");
    }
    // Runs the script; the test fails unless the game quit well and answered up to the
    // command at `last`.
    DriverRun Run(std::size_t last) const
    {
        DriverRun run = RunDriver(dir.path(), script.Text());
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_GT(run.answers.size(), last);
        return run;
    }

    TempDir dir;
    Script script;
    FirstLevel first;
    std::size_t results = 0;
};
} // namespace

TEST_F(ResultsDriver, TheNextButtonPaysTheLevelAndTheFlowGoesThroughTheUnlockScreenToTheNextLevel)
{
    const std::size_t paid = script.AddAll({"tap SuccessView/BtNext", "state"});
    const std::size_t unlock = script.AddAll({"advance 3", "state"});
    const std::size_t views = script.Add("views");
    const std::size_t between = script.AddAll({"advance 6", "state"});
    const std::size_t next = script.AddAll({"advance 5", "state"});
    const std::size_t prefs = script.Add("prefs");
    const DriverRun run = Run(prefs);
    ASSERT_FALSE(HasFailure());
    for (const auto& a : run.answers)
        ASSERT_EQ(a["ok"], true) << a;

    const auto& r = run.answers[results];
    ASSERT_EQ(r["state"], "SUCCESS") << r;
    EXPECT_EQ(r["view"], "SUCCESS");
    EXPECT_EQ(r["stars"]["result"], 3) << "every answer right";
    const double coins = r["resultMoney"].get<double>();
    EXPECT_GT(coins, 0.0);
    EXPECT_EQ(r["money"].get<double>(), 0.0) << "nothing is paid before the button";
    EXPECT_EQ(run.answers[paid]["money"].get<double>(), coins) << "the next button pays exactly the level's coins";

    EXPECT_EQ(run.answers[unlock]["state"], "UNLOCKPROGRESSION");
    EXPECT_EQ(run.answers[unlock]["view"], "UNLOCKPROGRESSION");
    bool unlockOpen = false;
    for (const auto& v : run.answers[views]["views"])
        unlockOpen = unlockOpen || (v["id"] == "UNLOCKPROGRESSION" && v["opened"] == true);
    EXPECT_TRUE(unlockOpen);

    EXPECT_EQ(run.answers[between]["state"], "IN_BETWEEN_PHASES") << "the unlock screen handed back";
    const auto& n = run.answers[next];
    // The contract's next level, whatever its kind: its intro or its instructions.
    EXPECT_TRUE(n["state"] == "LUGGAGES_SCAN_INTRO" || n["state"] == "INSTRUCTIONS" ||
                n["state"] == "PASSENGERS_INTRO" || n["state"] == "PASSENGERSINSTRUCTIONS")
        << n;
    EXPECT_EQ(n["levelIndex"], 1) << "the contract's second level";
    EXPECT_EQ(n["money"].get<double>(), coins) << "paid once";

    const auto& p = run.answers[prefs]["prefs"];
    EXPECT_EQ(p["PlayerMoney"]["value"].get<double>(), coins);
    EXPECT_EQ(p["MiniGamesCount"]["value"], 1);
    EXPECT_EQ(p["MiniGamesDonesForNextUnlock"]["value"], 1) << "the first entry needs two levels";
    EXPECT_EQ(p["ObjectToUnlockIndex"]["value"], 0);
    EXPECT_EQ(p["Day"]["value"], 2) << "the contract is not over";
}

TEST_F(ResultsDriver, ARewardedVideoMultipliesTheCoinsAndMovesOnWithoutASecondTap)
{
    const std::size_t tap = script.AddAll({"ad next reward", "tap SuccessView/BtMultiply"});
    const std::size_t after = script.AddAll({"advance 9", "state"});
    const std::size_t events = script.Add("events");
    const DriverRun run = Run(events);
    ASSERT_FALSE(HasFailure());

    ASSERT_EQ(run.answers[results]["state"], "SUCCESS") << run.answers[results];
    const double coins = run.answers[results]["resultMoney"].get<double>();
    ASSERT_EQ(run.answers[tap]["ok"], true) << run.answers[tap];
    EXPECT_EQ(run.answers[after]["money"].get<double>(), coins * 5) << "successCoinsMultiplier is 5, paid once";
    EXPECT_EQ(run.answers[after]["state"], "UNLOCKPROGRESSION");

    bool asked = false, ratio = false;
    for (const auto& e : run.answers[events]["events"]) {
        asked = asked || e.dump().find("multiply_coins") != std::string::npos;
        ratio = ratio || e["name"] == "mini_game_" + first.levelType + "_ratio";
    }
    EXPECT_TRUE(asked) << "the rewarded video was asked with the placement multiply_coins";
    EXPECT_TRUE(ratio);
}
