// The check-in level end to end through the driver, as a player reaches it: day 3, the menu,
// the board's first contract (on day 3 the large and the medium flight both open with the
// check-in level, so the first page has it whatever the VIP draw), the clipboard, then every
// suitcase on the scale answered by the `current` verdict the driver reports, right or all
// wrong, until SUCCESS with three stars or one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
constexpr int kSuitcases = 7; // levels/checkin_day03.json

std::string Script(bool right)
{
    std::string script = "pref.set Day int 3\nrestart\nadvance 3\ntap MainMenuView/SafeArea/PlayButton\nadvance 3\n"
                         "tap ContractView/SafeArea/ContractScreen/AcceptButton\nadvance 3\nstate\nlevel\n"
                         "tap LuggagesCheckInstructionsView/SafeArea/Clipboard/StartButton\nadvance 1.5\n";
    // Each answer: the suitcase on the scale, then the button its verdict (or the opposite)
    // asks for.
    for (int i = 0; i < kSuitcases; ++i)
        script += std::string("state\npress-by-verdict ") + (right ? "right" : "wrong") + "\nadvance 2.5\n";
    return script + "advance 3\nstate\n";
}

// Runs the script with each "press-by-verdict" line made a press. The driver takes a whole
// script at once, so the verdicts are read from a first run that stops at the clipboard, and
// the second run presses them: the suitcases are drawn at load, from the same seed both times.
std::vector<json> Play(bool right, std::string& error)
{
    std::vector<bool> answers;
    {
        TempDir dir;
        std::string probe = Script(right);
        const DriverRun run = RunDriver(dir.path(), probe.substr(0, probe.find("tap LuggagesCheck")) + "level\n");
        if (run.answers.empty() || !run.answers.back().contains("row")) {
            error = "no check-in level in play: " + (run.answers.empty() ? std::string() : run.answers.back().dump());
            return {};
        }
        for (const json& suitcase : run.answers.back()["row"])
            answers.push_back(suitcase["acceptable"].get<bool>() == right);
    }
    std::string script = Script(right);
    const std::string placeholder = std::string("press-by-verdict ") + (right ? "right" : "wrong");
    for (bool approve : answers)
        script.replace(script.find(placeholder), placeholder.size(), approve ? "press approve" : "press reject");
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), script);
    if (run.exitCode != 0)
        error = run.stderrText.substr(0, 2000);
    return run.answers;
}
} // namespace

TEST(CheckinLevelDriver, RightAnswersGiveThreeStarsAndWrongOnesOneWithTheSuitcaseOnTheScaleReported)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        std::string error;
        const std::vector<json> answers = Play(right, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_EQ(answers.size(), 11u + 3u * kSuitcases + 2u);
        for (const json& a : answers)
            ASSERT_EQ(a["ok"], true) << a;
        const json& clipboard = answers[7];
        EXPECT_EQ(clipboard["state"], "LUGGAGES_CHECK_INSTRUCTIONS") << clipboard;
        EXPECT_EQ(clipboard["levelKind"], "luggages_check");
        const json& level = answers[8];
        EXPECT_EQ(level["kind"], "checkin");
        EXPECT_EQ(level["rules"]["color"], "BLUE");
        ASSERT_EQ(level["row"].size(), static_cast<std::size_t>(kSuitcases));

        for (int i = 0; i < kSuitcases; ++i) {
            const json& before = answers[11 + 3 * i];
            SCOPED_TRACE("suitcase " + std::to_string(i) + ": " + before.dump());
            EXPECT_EQ(before["state"], "LUGGAGES_CHECK");
            EXPECT_EQ(before["checked"], i);
            EXPECT_EQ(before["buttonsInteractable"], true);
            const json& current = before["current"];
            ASSERT_TRUE(current.is_object());
            EXPECT_EQ(current["weight"], level["row"][i]["weight"]);
            EXPECT_EQ(current["color"], level["row"][i]["color"]);
            EXPECT_EQ(current["acceptable"], current["brokenRules"].empty());
            EXPECT_EQ(current["reasons"].size(), current["brokenRules"].size());
            EXPECT_EQ(current["acceptable"].get<bool>(), current["color"] == "BLUE")
                << "the day's only rule: blue only";
        }
        const json& end = answers.back();
        EXPECT_EQ(end["state"], "SUCCESS") << end;
        EXPECT_EQ(end["stars"]["result"], right ? 3 : 1);
        EXPECT_EQ(end["score"], right ? kSuitcases : 0);
    }
}
