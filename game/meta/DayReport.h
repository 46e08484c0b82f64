#pragma once
// The day report: what each played day (each finished contract) gave, kept for the last
// 14 days in the preference store, for the day-end screen and the chart of the home screen.
//
//   DayRecord          one day: its number, the right answers and the objects judged per
//                      level kind (check-in 0, bags 1, passengers 2), the stars won and the
//                      stars there were to win, the coins earned and the seconds played
//   DayReportManager   follows the game state: a day starts with its first level's intro,
//                      each SUCCESS adds the active level (its score, the objects judged,
//                      its stars),
//                      DAY_END closes the day (coins = money now - money at the start; time
//                      in real seconds, fast-forwards included) and stores it. A day left
//                      before its end (the app closed) is not recorded.
//
// Keys (our own, wiped with the rest by a version change):
//   "DayReportCount"  int: days recorded so far
//   "DayReport<n>"    string, n = count mod 14: one record, "1|day|coins|stars|maxStars|
//                     seconds|right,judged|right,judged|right,judged" (the leading 1 is the
//                     record's format). A record that does not read is skipped with a warning.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMB.h"

struct DayRecord {
    static constexpr int kKinds = 3;
    struct Kind {
        int right = 0;
        int judged = 0;
        bool operator==(const Kind&) const = default;
    };
    int day = 1;
    std::array<Kind, kKinds> kinds{};
    int stars = 0;
    int maxStars = 0;
    int coins = 0;
    int seconds = 0;

    // Right answers over judged objects, all kinds together, in percent (0 when none).
    int AccuracyPercent() const;
    // The same for one kind; none when that kind was not played.
    std::optional<int> AccuracyPercent(int kind) const;

    std::string Serialize() const;
    static std::optional<DayRecord> Parse(std::string_view text);
    bool operator==(const DayRecord&) const = default;
};

class DayReportManager : public SingletonMB<DayReportManager> {
public:
    static constexpr int kHistoryDays = 14;
    static constexpr const char* kCountKey = "DayReportCount";
    static constexpr const char* kRecordPrefix = "DayReport";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The recorded days, oldest first, at most kHistoryDays.
    static std::vector<DayRecord> History();
    // The last day recorded, if any.
    static std::optional<DayRecord> LastDay();
    // Stores `record` as the newest day (the oldest beyond kHistoryDays is overwritten).
    static void Store(const DayRecord& record);

    // The day being played, when one is.
    const std::optional<DayRecord>& Current() const { return m_current; }
    // Raised when a day has been stored.
    Event<const DayRecord&> OnDayRecorded;

    void OnGameStateChanged(GameState state);

private:
    void AddFinishedLevel();
    void CloseDay();

    std::optional<DayRecord> m_current;
    float m_startMoney = 0.0f;
    float m_startTime = 0.0f;
    bool m_subscribed = false;
};

// "12 min 5 s" from seconds, in the table's language.
std::string DurationText(int seconds);
