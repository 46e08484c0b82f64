// The day report after whole days of the bot's play: one record per day end, with the
// figures of what was played (a perfect player's days at 100 % and all their stars, a
// player who always answers wrongly at 0 % and one star a level), and the wrong player's
// mistakes explained as the HUD said them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "driver/DriverSupport.h"
#include "game/meta/DayReport.h"

using nlohmann::json;

namespace {
// Plays the bot over whole days, then reads the stored day records back in a new process and
// checks their figures; a scripted run checks how wrong answers are explained in the state.
// Records rebuilds the history from the prefs, where a day's slot is its running number modulo
// kHistoryDays, so newer days overwrite older ones. It walks from the oldest kept number, giving
// oldest first: with a history of 7 and a count of 9, numbers 2 to 8 sit in slots 2 to 6, then 0
// and 1. An absent counter gives an empty list.
std::vector<DayRecord> Records(const json& prefs)
{
    std::vector<DayRecord> out;
    const json& keys = prefs["prefs"];
    const int count = keys.contains("DayReportCount") ? keys["DayReportCount"]["value"].get<int>() : 0;
    for (int n = std::max(0, count - DayReportManager::kHistoryDays); n < count; ++n) {
        const std::string key = "DayReport" + std::to_string(n % DayReportManager::kHistoryDays);
        if (!keys.contains(key))
            continue;
        // A record that does not parse is dropped here without a word; the size check in the test
        // below is what notices it.
        if (std::optional<DayRecord> r = DayRecord::Parse(keys[key]["value"].get<std::string>()))
            out.push_back(*r);
    }
    return out;
}
} // namespace

TEST(DayReportDriver, EachDayEndIsRecordedWithTheFiguresOfWhatWasPlayed)
{
    struct Case {
        const char* mode;
        int accuracy;
        bool allStars;
    };
    for (const Case& c : {Case{"perfect", 100, true}, Case{"wrong", 0, false}}) {
        SCOPED_TRACE(c.mode);
        TempDir dir;
        const DriverRun bot = RunDriver(dir.path(), "", {"--bot", c.mode, "--bot-seconds", "200"});
        ASSERT_EQ(bot.exitCode, 0) << bot.stderrText.substr(0, 2000);
        const json& summary = bot.answers.at(0);
        const int dayEnds = summary.value("dayEnds", 0);
        ASSERT_GE(dayEnds, 2) << summary.dump();

        // A fresh process on the same data dir sees only what the bot's run saved.
        const DriverRun after = RunDriver(dir.path(), "prefs\n");
        ASSERT_EQ(after.exitCode, 0);
        const std::vector<DayRecord> days = Records(after.answers.at(0));
        ASSERT_EQ(static_cast<int>(days.size()), std::min(dayEnds, DayReportManager::kHistoryDays));
        int previousDay = 0;
        for (const DayRecord& d : days) {
            SCOPED_TRACE("day " + std::to_string(d.day));
            // Equal day numbers pass, only a step back fails.
            EXPECT_GE(d.day, previousDay) << "days in the order played";
            previousDay = d.day;
            EXPECT_GT(d.kinds[1].judged, 0) << "the content's days have bag levels";
            EXPECT_EQ(d.AccuracyPercent(), c.accuracy);
            EXPECT_GT(d.maxStars, 0);
            EXPECT_EQ(d.maxStars % 3, 0);
            // With 12 stars to win over four levels, the perfect player has 12 and the wrong one
            // 12 / 3 = 4.
            EXPECT_EQ(d.stars, c.allStars ? d.maxStars : d.maxStars / 3) << "3 stars a level, or 1";
            EXPECT_GT(d.coins, 0) << "every level pays at least its minimum";
            EXPECT_GT(d.seconds, 0);
        }
    }
}

TEST(DayReportDriver, WrongAnswersAreExplainedInTheStateInTheRunsLanguage)
{
    TempDir dir;
    // The tutorial's first bag is clean and its second must be rejected: both answered wrongly.
    const std::string script = "advance 6\nstate.set INSTRUCTIONS\nadvance 1.5\nstate.set LUGGAGES_SCAN\n"
                               "advance 3.5\nstate\npress reject\nadvance 3.5\nstate\npress approve\nstate\n";
    const DriverRun run = RunDriver(dir.path(), script, {"--lang", "fr"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
    // Answers count from 0, one per script line: the three state commands are answers 5, 8 and 10.
    const json& first = run.answers.at(5);
    // Both bags' verdicts are asserted first, since the presses below are mistakes only if the
    // first bag is acceptable and the second is not.
    ASSERT_EQ(first["current"]["acceptable"], true) << first.dump();
    EXPECT_EQ(first["mistakes"], json::array());
    const json& second = run.answers.at(8);
    ASSERT_EQ(second["current"]["acceptable"], false) << second.dump();
    ASSERT_EQ(second["mistakes"].size(), 1u) << second.dump();
    EXPECT_EQ(second["mistakes"][0]["kind"], "FINE_OBJECT");
    // rfind with position 0 tests for a prefix, so the words after it stay open.
    EXPECT_EQ(second["mistakes"][0]["text"].get<std::string>().rfind("Celui-là était bon : aucune règle n'interdit ", 0),
              0u)
        << second["mistakes"][0];
    // No advance lies between the last press and this state, so the mistake must be listed at
    // once.
    const json& last = run.answers.back();
    ASSERT_EQ(last["mistakes"].size(), 2u) << last.dump();
    const std::string kind = last["mistakes"][1]["kind"];
    EXPECT_TRUE(kind == "FORBIDDEN_OBJECT" || kind == "FORBIDDEN_FAMILY" || kind == "TOO_MANY_ARTICLES") << kind;
    const std::string text = last["mistakes"][1]["text"];
    EXPECT_TRUE(text.rfind("Raté", 0) == 0 || text.rfind("Trop plein", 0) == 0) << text;
    EXPECT_EQ(text.find("MISSING"), std::string::npos);
}
