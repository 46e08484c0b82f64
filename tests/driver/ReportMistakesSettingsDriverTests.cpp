// Whole runs through the driver: the day report after days of the bot's play (one record
// per day end with the figures of what was played: a perfect player's days at 100 % and all
// their stars, a player who always answers wrongly at 0 % and one star a level), wrong
// answers explained in the run's language, and the settings window used as a player would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "driver/DriverSupport.h"
#include "game/meta/DayReport.h"

using nlohmann::json;

namespace {
// The day records found in a `prefs` answer, oldest first. The records sit in a fixed ring of
// slots beside a running count, so the count is turned back into slot names. Absent or unreadable
// records are left out, which the caller notices as a shorter list.
std::vector<DayRecord> Records(const json& prefs)
{
    std::vector<DayRecord> out;
    const json& keys = prefs["prefs"];
    // No count in the answer means no day was recorded: the loop then runs zero times and the list
    // is empty.
    const int count = keys.contains("DayReportCount") ? keys["DayReportCount"]["value"].get<int>() : 0;
    // `n` numbers the records since the first one, and the remainder by kHistoryDays is its slot,
    // so a new record takes the place of the oldest. Were the history 5 and the count 7, `n` would
    // go from 2 to 6 and read slots 2, 3, 4, 0, 1: the order of play, not of the slots. std::max
    // keeps the start at 0 while the ring is not yet full.
    for (int n = std::max(0, count - DayReportManager::kHistoryDays); n < count; ++n) {
        const std::string key = "DayReport" + std::to_string(n % DayReportManager::kHistoryDays);
        if (!keys.contains(key))
            continue;
        // A record that does not parse is dropped without a word here; the size check in the test
        // below is what fails then.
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
        // With fewer than two days, the check of their order below would compare nothing.
        ASSERT_GE(dayEnds, 2) << summary.dump();

        // A second launch on the same directory reads the records back, so they must have outlived
        // the bot's own run.
        const DriverRun after = RunDriver(dir.path(), "prefs\n");
        ASSERT_EQ(after.exitCode, 0);
        const std::vector<DayRecord> days = Records(after.answers.at(0));
        // The ring holds kHistoryDays records at most, so a long run leaves fewer records than it
        // had day ends.
        ASSERT_EQ(static_cast<int>(days.size()), std::min(dayEnds, DayReportManager::kHistoryDays));
        int previousDay = 0;
        for (const DayRecord& d : days) {
            SCOPED_TRACE("day " + std::to_string(d.day));
            EXPECT_GE(d.day, previousDay) << "days in the order played";
            previousDay = d.day;
            EXPECT_GT(d.kinds[1].judged, 0) << "the content's days have bag levels";
            EXPECT_EQ(d.AccuracyPercent(), c.accuracy);
            EXPECT_GT(d.maxStars, 0);
            EXPECT_EQ(d.maxStars % 3, 0);
            // The check above makes this division exact. A day of 4 levels has 12 stars at most:
            // 12 are expected of the perfect player, 4 of the one who is always wrong.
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
    // Each script line gives one answer, counted from 0, so the three `state` commands are answers
    // 5, 8 and 10: before any press, after the reject and after the approve. A command added to
    // the script shifts these numbers.
    const json& first = run.answers.at(5);
    ASSERT_EQ(first["current"]["acceptable"], true) << first.dump();
    EXPECT_EQ(first["mistakes"], json::array());
    const json& second = run.answers.at(8);
    ASSERT_EQ(second["current"]["acceptable"], false) << second.dump();
    ASSERT_EQ(second["mistakes"].size(), 1u) << second.dump();
    EXPECT_EQ(second["mistakes"][0]["kind"], "FINE_OBJECT");
    // rfind from position 0 can match only at the very start, so this compares the opening words
    // and leaves the rest of the sentence free.
    EXPECT_EQ(
        second["mistakes"][0]["text"].get<std::string>().rfind("Celui-là était bon : aucune règle n'interdit ", 0), 0u)
        << second["mistakes"][0];
    const json& last = run.answers.back();
    ASSERT_EQ(last["mistakes"].size(), 2u) << last.dump();
    // The list grows in the order of the answers, so entry 1 belongs to the approved bag. Which
    // rule that bag breaks is left open: three kinds pass, with two possible openings for the
    // text.
    const std::string kind = last["mistakes"][1]["kind"];
    EXPECT_TRUE(kind == "FORBIDDEN_OBJECT" || kind == "FORBIDDEN_FAMILY" || kind == "TOO_MANY_ARTICLES") << kind;
    const std::string text = last["mistakes"][1]["text"];
    EXPECT_TRUE(text.rfind("Raté", 0) == 0 || text.rfind("Trop plein", 0) == 0) << text;
    EXPECT_EQ(text.find("MISSING"), std::string::npos);
}

// The settings window as a player uses it: every row's button changes its setting at once,
// and the next launch starts with them.
TEST(SettingsDriver, EveryRowChangesItsSettingAtOnceAndTheNextLaunchKeepsIt)
{
    TempDir dir;
    // Stored by a launch of its own, so the launch under test already starts with day 2.
    ASSERT_EQ(RunDriver(dir.path(), "pref.set Day int 2\n").exitCode, 0);
    const std::string panel = "MainMenuView/SafeArea/SettingsWindow/Panel/";
    std::string script = "advance 3\ntap MainMenuView/SafeArea/TopBar/SettingsButton\nadvance 0.5\n";
    // Rows tapped twice need both taps: the language goes through English to reach French, and the
    // volume goes down two steps to 80%.
    for (const char* row : {"LanguageRow/LanguageButton", "LanguageRow/LanguageButton", "TextSizeRow/TextSizeButton",
                            "SoundRow/SoundButton", "VolumeRow/VolumeDown", "VolumeRow/VolumeDown",
                            "MusicRow/MusicButton", "MotionRow/MotionButton", "SymbolsRow/SymbolsButton"})
        script += "tap " + panel + row + "\n";
    script += "frames 1\ntexts\nprefs\n";
    const DriverRun run = RunDriver(dir.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
    // A tap that finds no button stops the test here, before the values it should have changed are
    // compared.
    for (const json& a : run.answers)
        ASSERT_TRUE(a.value("ok", false)) << a.dump();

    // An unknown path gives an empty string, so the comparison fails with a readable message
    // instead of throwing.
    const auto textAt = [](const json& texts, const std::string& path) {
        for (const json& t : texts["texts"])
            if (t["path"] == path)
                return t["text"].get<std::string>();
        return std::string();
    };
    // `texts` and `prefs` end the script, so they are found from the back, however many rows are
    // tapped before them.
    const json& texts = run.answers.at(run.answers.size() - 2);
    EXPECT_EQ(textAt(texts, panel + "LanguageRow/LanguageButton/Value"), "Français") << "the phone's, English, French";
    EXPECT_EQ(textAt(texts, panel + "SoundRow/Label"), "Son") << "the window itself speaks French at once";
    EXPECT_EQ(textAt(texts, panel + "VolumeRow/Value"), "80%");
    const json& prefs = run.answers.back()["prefs"];
    EXPECT_EQ(prefs["SettingsLanguage"]["value"], "fr");
    EXPECT_EQ(prefs["SettingsTextSize"]["value"], 1);
    EXPECT_EQ(prefs["SettingsSound"]["value"], 0);
    EXPECT_NEAR(prefs["SettingsVolume"]["value"].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(prefs["SettingsMusic"]["value"], 0);
    EXPECT_EQ(prefs["SettingsReducedMotion"]["value"], 1);
    EXPECT_EQ(prefs["SettingsSuitcaseSymbols"]["value"], 1);

    // This launch gets no settings command: French can only come from what the previous one
    // stored.
    const DriverRun next = RunDriver(dir.path(), "advance 3\ntexts\n");
    ASSERT_EQ(next.exitCode, 0);
    EXPECT_EQ(textAt(next.answers.back(), "MainMenuView/SafeArea/PlayButton/Label"), "Commencer la journée")
        << next.answers.back().dump().substr(0, 1500);
}
