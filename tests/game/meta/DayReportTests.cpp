// The day report's store: records read back as written, the last 14 days oldest first, a
// record that does not read is left out, and a version change wipes the history.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/SaveManager.h"
#include "game/meta/DayReport.h"

namespace {
// Fills kind 1 alone and leaves the others unplayed, which the accuracy test relies on for kind 2.
// Callers must keep right no higher than judged for a record that has to read back.
DayRecord Day(int day, int right, int judged, int coins)
{
    DayRecord r;
    r.day = day;
    r.kinds[1] = {right, judged};
    r.stars = 2;
    r.maxStars = 3;
    r.coins = coins;
    r.seconds = 61;
    return r;
}

// Gives PlayerPrefs an empty store for one test. The destructor's body runs before its members are
// destroyed, so PlayerPrefs lets go of the store while it still exists.
struct Store {
    Store() { PlayerPrefs::SetStore(&store); }
    ~Store() { PlayerPrefs::SetStore(nullptr); }
    PrefsStore store;
};
} // namespace

TEST(DayReport, RecordsReadBackAndAccuracyIsPerKindAndOverall)
{
    DayRecord r = Day(3, 3, 4, 120);
    r.kinds[0] = {1, 2};
    const std::optional<DayRecord> back = DayRecord::Parse(r.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
    EXPECT_EQ(r.AccuracyPercent(0), std::optional<int>(50));
    EXPECT_EQ(r.AccuracyPercent(1), std::optional<int>(75));
    EXPECT_EQ(r.AccuracyPercent(2), std::nullopt) << "a kind not played has no accuracy";
    // The overall figure adds up the kinds before dividing: (1 + 3) of (2 + 4) is 66.7, rounded to
    // 67. Averaging 50 and 75 would give 62.5.
    EXPECT_EQ(r.AccuracyPercent(), 67) << "4 right of 6";

    // Besides the empty string, the refused records include a different leading number, a pair of
    // 5 out of 4, a day of 0, a negative number, a letter, and two pairs where three are needed.
    for (const char* bad :
         {"", "2|3|0|0|0|0|0,0|0,0|0,0", "1|3|0|4|3|0|0,0|0,0|0,0", "1|3|0|0|0|0|5,4|0,0|0,0",
          "1|0|0|0|0|0|0,0|0,0|0,0", "1|3|-5|0|0|0|0,0|0,0|0,0", "1|3|x|0|0|0|0,0|0,0|0,0", "1|3|0|0|0|0|0,0|0,0"})
        EXPECT_EQ(DayRecord::Parse(bad), std::nullopt) << bad;
}

TEST(DayReport, TheHistoryKeepsTheLastFourteenDaysOldestFirstAndSkipsABadRecord)
{
    Store s;
    EXPECT_TRUE(DayReportManager::History().empty());
    EXPECT_EQ(DayReportManager::LastDay(), std::nullopt);
    // Stores three days more than are kept, so days 4 to 17 remain. day % 5 is at most 4, so right
    // stays below the 5 judged.
    for (int day = 1; day <= 17; ++day)
        DayReportManager::Store(Day(day, day % 5, 5, day * 10));
    std::vector<DayRecord> history = DayReportManager::History();
    ASSERT_EQ(history.size(), 14u);
    EXPECT_EQ(history.front().day, 4);
    EXPECT_EQ(history.back().day, 17);
    EXPECT_EQ(history.back().coins, 170);
    // The counter holds the number of days ever stored, not the 14 that can be read.
    EXPECT_EQ(PlayerPrefs::GetInt(DayReportManager::kCountKey), 17);

    // A record spoiled in the store: left out with a warning, the others still read.
    Log::Clear();
    PlayerPrefs::SetString("DayReport5", "garbage");
    // The spoiled record must be one of the 14 still kept, or the size would not drop to 13.
    history = DayReportManager::History();
    EXPECT_EQ(history.size(), 13u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "DayReport5"));
}

TEST(DayReport, AVersionChangeWipesTheHistory)
{
    Store s;
    DayReportManager::Store(Day(1, 2, 3, 30));
    Scene scene;
    {
        Scene::BuildScope build(scene);
        SaveManager* save = scene.CreateObject("SaveManager")->AddComponent<SaveManager>();
        // Set inside the build scope, before the component starts. No frame is run afterwards, so
        // the wipe must be done by the time the scope closes.
        save->m_saveVersion = "another version";
    }
    EXPECT_TRUE(DayReportManager::History().empty());
    // The record's own key is deleted too, not just the count that leads to it.
    EXPECT_FALSE(PlayerPrefs::HasKey("DayReport0"));
}
