// The toolkit's test screens, each on its test scene: their buttons drive the toolkit and
// their on-screen log shows its answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
// Searches again one character after each hit, so overlapping matches count separately: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& fragment)
{
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

// Joins the `text` of each logged line with a newline after it, so a fragment without a newline
// cannot match across two lines. The answer must hold `lines`, because indexing a const json never
// adds a missing key.
std::string LogText(const json& answer)
{
    std::string out;
    for (const json& line : answer["lines"])
        out += line["text"].get<std::string>() + "\n";
    return out;
}
} // namespace

TEST(ToolkitTestScreensDriver, TheABScreenSendsLevelEventsAndShowsItsLog)
{
    TempDir dir;
    // Answers line up with the script's commands, counted from 0: `events` is the ninth command
    // and lands in answers[8], `log` in answers[9]. Adding or removing a command shifts both
    // indexes.
    const DriverRun run = RunDriver(dir.path(), R"(advance 1.5
tap QuorvelABSampleUI/SafeArea/ConnectButton
advance 2
tap QuorvelABSampleUI/SafeArea/LevelStartButton
advance 2
tap QuorvelABSampleUI/SafeArea/LevelWonButton
tap QuorvelABSampleUI/SafeArea/LevelWonButton
tap QuorvelABSampleUI/SafeArea/CustomEventButton
events
log
)",
                                    {"--test-scene", "ab"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const json& a : run.answers)
        ASSERT_EQ(a["ok"], true) << a;
    json start, end;
    int ends = 0;
    for (const json& e : run.answers[8]["events"]) {
        if (e["service"] == "firebase" && e["name"] == "level_start")
            start = e;
        if (e["service"] == "firebase" && e["name"] == "level_end") {
            end = e;
            ++ends;
        }
    }
    // Has to stop the test here: indexing a null json that is not const would quietly create empty
    // values instead of failing.
    ASSERT_FALSE(start.is_null());
    // The run id is copied from the event itself, so the comparison fixes its name and place but
    // accepts any value. The other entries must match in order, value and number.
    EXPECT_EQ(start["params"],
              json::parse(R"([["random_run_id", )" + start["params"][0][1].dump() +
                          R"(], ["level_index", 1], ["level_name", "Level001"], ["level_type", "standard"],
                                             ["integer", 12], ["float", 2.5], ["boolean", 1], ["string", "cool_stuff"]])"));
    EXPECT_EQ(ends, 1) << "the second win has no level in progress";
    // The 2 is the `advance 2` between the start tap and the first win tap; the second win follows
    // without any time passing.
    EXPECT_EQ(end["params"][4], json::parse(R"(["duration", 2])"));
    const std::string log = LogText(run.answers[9]);
    EXPECT_EQ(Count(log, "Invalid extra parameter type for invalid"), 1) << log;
    EXPECT_EQ(Count(log, "No level started"), 1);
    EXPECT_NE(log.find("Starting Level : 1"), std::string::npos);
    EXPECT_NE(log.find("Winning Level : 2"), std::string::npos) << "the index moves on with every win";
}

TEST(ToolkitTestScreensDriver, TheCappingLoopShowsOneInterstitialPerCappingWindow)
{
    TempDir dir;
    // Counted from the start tap, the first close comes at about 4 s and the next at about 38 s
    // (30 s of capping, then 3 s and 1 s). The logs are read at 20 s and 44 s, so each falls well
    // clear of a close.
    const DriverRun run = RunDriver(dir.path(), R"(advance 1.5
tap QuorvelCappingTesterUI/SafeArea/ConnectButton
advance 2
tap QuorvelCappingTesterUI/SafeArea/StartLoopButton
advance 20
log
advance 24
tap QuorvelCappingTesterUI/SafeArea/StopLoopButton
log
)",
                                    {"--test-scene", "capping"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const json& a : run.answers)
        ASSERT_EQ(a["ok"], true) << a;
    const std::string first = LogText(run.answers[5]);
    const std::string second = LogText(run.answers[8]);
    // One interstitial (3 s countdown, closed 1 s later), then refusals about once a second
    // until 30 s after its close, then the next one.
    EXPECT_EQ(Count(first, "Advertising Dismissed : Interstitial"), 1) << first;
    // About 16 s lie between the first close and this log, so 12 refusals at one a second leave
    // room for timing differences.
    EXPECT_GE(Count(first, "blocked by capping"), 12);
    // A count of 1 also relies on the second `log` leaving out what the first one returned; a log
    // repeated from the start would show two closes.
    EXPECT_EQ(Count(second, "Advertising Dismissed : Interstitial"), 1) << second;
}

TEST(ToolkitTestScreensDriver, AnUnknownTestSceneIsRefused)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), "state\n", {"--test-scene", "nope"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.stderrText.find("--test-scene must be sample, capping or ab"), std::string::npos) << run.stderrText;
}
