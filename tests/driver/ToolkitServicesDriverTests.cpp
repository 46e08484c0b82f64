// The toolkit's services through the whole game, headless: toolkit events of a level with
// run ids and durations, the consent popup where the GDPR applies, remote values reaching
// the A/B group (and a remote config that never answers), and the come-back notifications.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
// The params are [key, value] pairs. A string comes back as it is and other values as their JSON
// text, so the number 1 and the string "1" both compare equal to "1". A missing key gives
// "<absent>", which cannot be mistaken for an empty value.
std::string Param(const json& event, const std::string& key)
{
    for (const json& p : event["params"])
        if (p[0] == key)
            return p[1].is_string() ? p[1].get<std::string>() : p[1].dump();
    return "<absent>";
}

// Copies the events that match both service and name, keeping their order, so back() is the latest
// one recorded.
std::vector<json> Named(const json& events, const std::string& service, const std::string& name)
{
    std::vector<json> out;
    for (const json& e : events)
        if (e["service"] == service && e["name"] == name)
            out.push_back(e);
    return out;
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// driver starts. An existing file is replaced, which the last test uses to change the
// configuration between two launches.
void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A file that cannot be opened reads as an empty string, so a test should first look for something
// that must be there before it checks that something else is absent.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(ToolkitServicesDriver, ALevelRecordsFirebaseAndAttributionEventsWithARunIdAndDuration)
{
    // The attribution token comes from the environment, never from the content folder.
    ::setenv("QUORVEL_ADJUST_TOKEN", "drv7tokenXYZ", 1);
    // One decision for each of the five bags, in the order they come. The script waits 3.5 s
    // before each press so that the next bag can arrive.
    const bool answers[] = {true, false, true, true, false};
    std::string script = "advance 6\nstate.set INSTRUCTIONS\nadvance 1.5\nstate.set LUGGAGES_SCAN\n";
    for (bool approve : answers)
        script += std::string("advance 3.5\npress ") + (approve ? "approve" : "reject") + "\n";
    // The script ends with state, events and log, and the answers are picked from the end: size -
    // 3, size - 2 and back(). Steps may be added earlier without touching these indices.
    script += "advance 4\nstate\nevents\nlog\n";
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), script);
    ::unsetenv("QUORVEL_ADJUST_TOKEN");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const json& state = run.answers[run.answers.size() - 3];
    ASSERT_EQ(state["state"], "SUCCESS") << state;
    const json& events = run.answers[run.answers.size() - 2]["events"];

    const auto starts = Named(events, "firebase", "level_start");
    const auto ends = Named(events, "firebase", "level_end");
    // Several starts are allowed but exactly one end. The end is therefore matched with the last
    // start, and the shared run id ties the two together.
    ASSERT_FALSE(starts.empty());
    ASSERT_EQ(ends.size(), 1u);
    const std::string runId = Param(ends[0], "random_run_id");
    EXPECT_EQ(runId.size(), 11u);
    EXPECT_EQ(Param(starts.back(), "random_run_id"), runId);
    EXPECT_EQ(Param(ends[0], "success"), "1");
    EXPECT_EQ(Param(ends[0], "level_name"), "Level001");
    // The five waits make 17.5 s up to the last press; the bound of 15 leaves some room for when
    // the count begins.
    EXPECT_GE(std::stoi(Param(ends[0], "duration")), 15) << "five bags at 3.5 s each";
    // In-game events of the attempt carry its run id.
    const auto inGame = Named(events, "firebase", "level_start_luggages");
    ASSERT_FALSE(inGame.empty());
    EXPECT_FALSE(Param(inGame.back(), "random_run_id").empty());

    ASSERT_EQ(Named(events, "adjust", "start").size(), 1u);
    const std::string eventLog = ReadFile(dir.path() / "events.jsonl");
    // Shows that the event log was really read, which gives the search for the token on the next
    // line its meaning. The token must also stay out of the error output and the game's log.
    EXPECT_NE(eventLog.find("\"service\":\"firebase\""), std::string::npos);
    EXPECT_EQ(eventLog.find("drv7tokenXYZ"), std::string::npos);
    EXPECT_EQ(run.stderrText.find("drv7tokenXYZ"), std::string::npos);
    for (const json& line : run.answers.back()["lines"]) {
        EXPECT_EQ(line["text"].get<std::string>().find("drv7tokenXYZ"), std::string::npos);
        EXPECT_EQ(line["text"].get<std::string>().find("Unknown wrapper"), std::string::npos) << line;
    }
}

TEST(ToolkitServicesDriver, WhereTheGdprAppliesThePopupAsksOnceAndTheAnswersStay)
{
    TempDir dir;
    WriteFile(dir.path() / "ad-network.json", R"({"gdprApplies": true})");
    const DriverRun run = RunDriver(dir.path(), R"(advance 1.3
consent
advance 1.2
consent
tap PopUpCMP/MainPanel/OK_Button
tap PopUpCMP/MainPanel/Age_Block/toggle_background
advance 1
tap PopUpCMP/MainPanel/OK_Button
advance 0.1
consent
events
restart
advance 4
consent
log
)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& a = run.answers;
    ASSERT_EQ(a.size(), 15u) << run.stderrText;
    // Nothing is shown at 1.3 s, and the popup is up at 2.5 s; the two readings bracket the delay
    // before the question.
    EXPECT_EQ(a[1]["consent"]["displayed"], false) << "asked one second after the toolkit is ready";
    EXPECT_EQ(a[3]["consent"]["displayed"], true) << a[3];
    EXPECT_EQ(a[3]["consent"]["panel"], "MainPanel");
    // The same button is tapped twice: refused in a[4], accepted in a[7] after the age toggle was
    // tapped and one second has passed.
    EXPECT_EQ(a[4]["ok"], false) << "not usable before the age is confirmed";
    EXPECT_EQ(a[7]["ok"], true) << a[7];
    EXPECT_EQ(a[9]["consent"]["displayed"], false);
    // Both consents are 1 although the script touched nothing but the age toggle and the OK
    // button.
    EXPECT_EQ(a[9]["consent"]["publishing"], 1);
    EXPECT_EQ(a[9]["consent"]["analytics"], 1);
    EXPECT_EQ(Named(a[10]["events"], "firebase", "data_collection_consent").size(), 1u);

    // The restart keeps the data folder, so the stored answer is found again. Four seconds is well
    // past the 2.5 s at which the popup was up on the first launch.
    EXPECT_EQ(a[13]["consent"]["displayed"], false) << "answered before: not asked again";
    bool alreadySet = false;
    for (const json& line : a[14]["lines"])
        alreadySet = alreadySet || line["text"].get<std::string>().find("Consent already set") != std::string::npos;
    EXPECT_TRUE(alreadySet);
}

TEST(ToolkitServicesDriver, OutsideTheGdprNothingIsAsked)
{
    TempDir dir;
    // No ad-network.json is written here, so the run uses the default, in which the GDPR does not
    // apply. Four seconds would have been enough for the popup to appear.
    const DriverRun run = RunDriver(dir.path(), "advance 4\nconsent\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.answers[1]["consent"]["displayed"], false);
    // Null means that no answer is stored, as opposed to the 1 recorded after the popup was
    // accepted.
    EXPECT_EQ(run.answers[1]["consent"]["publishing"], nullptr);
    EXPECT_EQ(run.answers[1]["consent"]["analytics"], nullptr);
}

TEST(ToolkitServicesDriver, ARemoteValueReachesTheGroupAndTheEventLog)
{
    TempDir dir;
    WriteFile(dir.path() / "remote-config.json", R"({"values": {"nothing": "group_b"}, "fetchLatency": 2})");
    const DriverRun run = RunDriver(dir.path(), "advance 1\nstate\nadvance 3\nstate\nevents\nconsole classic\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The fetch takes 2 s, so the game is still on the title screen after 1 s and has its values
    // by the second reading at 4 s.
    EXPECT_EQ(run.answers[1]["state"], "SPLASH") << "the chain waits for the first fetch";
    const json& ab = run.answers[3]["abTest"];
    EXPECT_EQ(ab["ready"], true) << ab;
    EXPECT_EQ(ab["remote"], "group_b");
    EXPECT_EQ(ab["fetched"], true);
    // The remote text and the group in use are reported apart: here the remote value is "group_b"
    // while the group is CLASSIC.
    EXPECT_EQ(ab["group"], "CLASSIC");
    const json& events = run.answers[4]["events"];
    const auto reports = Named(events, "engine", "ab_test_group");
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the remote text, not the name of the group in use.
    EXPECT_EQ(Param(reports[0], "group"), "group_b");
    ASSERT_EQ(Named(events, "gameanalytics", "custom_dimension_02").size(), 1u);
    const auto properties = Named(events, "firebase", "user_property");
    ASSERT_FALSE(properties.empty());
    // Other user properties may be recorded before it, so the last one is checked.
    EXPECT_EQ(Param(properties.back(), "value"), "group_b");
    EXPECT_EQ(run.answers[6]["abTest"]["forced"], "CLASSIC");
}

TEST(ToolkitServicesDriver, ARemoteConfigThatNeverAnswersLetsTheGameStartAfterTwentySeconds)
{
    TempDir dir;
    WriteFile(dir.path() / "remote-config.json", R"({"fetchOutcome": "never"})");
    const DriverRun run = RunDriver(dir.path(), "advance 19.5\nstate\nadvance 1.5\nstate\nevents\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The readings at 19.5 s and 21 s lie on either side of the twenty-second limit.
    EXPECT_EQ(run.answers[1]["state"], "SPLASH");
    EXPECT_NE(run.answers[3]["state"], "SPLASH") << run.answers[3];
    EXPECT_EQ(run.answers[3]["abTest"]["ready"], true);
    EXPECT_EQ(run.answers[3]["abTest"]["fetched"], false);
    EXPECT_EQ(run.answers[3]["abTest"]["remote"], "classic") << "the default of the remote-values asset";
    // Without a fetched value no group is reported, even though the default is in use.
    EXPECT_TRUE(Named(run.answers[4]["events"], "engine", "ab_test_group").empty());
}

TEST(ToolkitServicesDriver, LeavingSchedulesTheTwoNotificationsAndComingBackCancelsThem)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), R"(advance 5.5
notifications
app pause
notifications
app resume
notifications
events
app pause
)",
                                    {"--from-notification", "OFFLINE_48"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& a = run.answers;
    // The launch option is given in capitals and comes back in small letters, the same form as the
    // intent data of the scheduled notifications.
    EXPECT_EQ(a[1]["source"], "offline_48");
    const json& away = a[3];
    ASSERT_EQ(away["scheduled"].size(), 2u) << away;
    EXPECT_EQ(away["scheduled"][0]["intentData"], "offline_24");
    EXPECT_EQ(away["scheduled"][1]["intentData"], "offline_48");
    EXPECT_EQ(away["scheduled"][0]["channel"], "game_chan");
    EXPECT_EQ(away["scheduled"][0]["title"], "Passengers are waiting!");
    // Coming back empties the schedule; the journal still tells what was done, and the first entry
    // listed is the cancelling of displayed notifications.
    EXPECT_TRUE(a[5]["scheduled"].empty());
    EXPECT_EQ(a[5]["journal"][0]["action"], "cancel_displayed");
    const auto used = Named(a[6]["events"], "engine", "notification_used");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(Param(used[0], "source"), "offline_48");
    // The journal is kept in the data dir, one JSON object a line.
    const std::string journal = ReadFile(dir.path() / "notifications.jsonl");
    // The search is for the exact text, quotes included and with no space after the colon, so it
    // depends on the journal's compact JSON.
    EXPECT_NE(journal.find(R"("intentData":"offline_24")"), std::string::npos);
}

// Both launches share one data folder. The first fetches "group_b"; the second never gets an
// answer and runs 21 s, past the limit. The remote value must then be the stored one, not the
// default "classic" that a first launch would fall back on.
TEST(ToolkitServicesDriver, ValuesActivatedAtAnEarlierLaunchStayWhenTheFetchTimesOut)
{
    TempDir dir;
    WriteFile(dir.path() / "remote-config.json", R"({"values": {"nothing": "group_b"}})");
    const DriverRun first = RunDriver(dir.path(), "advance 2\nstate\n");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(first.answers[1]["abTest"]["remote"], "group_b");

    WriteFile(dir.path() / "remote-config.json", R"({"fetchOutcome": "never"})");
    const DriverRun second = RunDriver(dir.path(), "advance 21\nstate\nevents\n");
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(second.answers[1]["abTest"]["remote"], "group_b");
    EXPECT_EQ(second.answers[1]["abTest"]["fetched"], false);
    // A value kept from an earlier launch is used but not reported again as a new group.
    EXPECT_TRUE(Named(second.answers[2]["events"], "engine", "ab_test_group").empty());
}
