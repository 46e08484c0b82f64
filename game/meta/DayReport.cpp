/*
 * Game state changes drive a single open record: an intro creates it, finished levels add to it,
 * and the day's end stores it and raises the event. Stored days live in a ring of preference slots
 * addressed by a running count, which History walks to rebuild their order. The sums are clamped
 * while the day is played because Parse refuses records with negative numbers, more right answers
 * than judged objects or more stars than the maximum.
 */
#include "game/meta/DayReport.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/levels/LevelManager.h"
#include "game/meta/TranslationManager.h"

namespace {
constexpr const char* kLog = "[Day Report] ";
constexpr const char* kFormat = "1";

// Multiplying by 100.0 first keeps the division out of integer arithmetic: 2 right of 3 gives
// 66.67, rounded to 67.
int Percent(int right, int judged) { return judged > 0 ? static_cast<int>(std::lround(100.0 * right / judged)) : 0; }

// Empty fields are kept, so "1,,2" gives three parts and a trailing separator adds an empty one;
// Parse relies on this to count fields exactly. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char by)
{
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return out;
        from = at + 1;
    }
}

bool ReadInt(std::string_view text, int& out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing characters such as "12x". A negative number is refused too,
    // but `out` has been written by then, so callers must drop it on false.
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool IsIntro(GameState state)
{
    return state == GameState::LUGGAGES_SCAN_INTRO || state == GameState::PASSENGERS_INTRO ||
           state == GameState::LUGGAGES_CHECK_INTRO;
}
} // namespace

// --- the record -----------------------------------------------------------------------------

int DayRecord::AccuracyPercent() const
{
    int right = 0;
    int judged = 0;
    // Pools the counts instead of averaging the kinds' percentages: 9 of 10 and 1 of 2 give 10 of
    // 12, or 83, not 70.
    for (const Kind& k : kinds) {
        right += k.right;
        judged += k.judged;
    }
    return Percent(right, judged);
}

std::optional<int> DayRecord::AccuracyPercent(int kind) const
{
    if (kind < 0 || kind >= kKinds || kinds[kind].judged <= 0)
        return std::nullopt;
    return Percent(kinds[kind].right, kinds[kind].judged);
}

std::string DayRecord::Serialize() const
{
    std::string out = std::string(kFormat) + "|" + std::to_string(day) + "|" + std::to_string(coins) + "|" +
                      std::to_string(stars) + "|" + std::to_string(maxStars) + "|" + std::to_string(seconds);
    for (const Kind& k : kinds)
        out += "|" + std::to_string(k.right) + "," + std::to_string(k.judged);
    return out;
}

std::optional<DayRecord> DayRecord::Parse(std::string_view text)
{
    const std::vector<std::string_view> parts = Split(text, '|');
    // Six leading fields plus one pair per kind, nine in all. Changing kKinds or the field order
    // makes stored records unreadable or misread unless kFormat changes with it.
    if (parts.size() != 6 + kKinds || parts[0] != kFormat)
        return std::nullopt;
    DayRecord r;
    if (!ReadInt(parts[1], r.day) || !ReadInt(parts[2], r.coins) || !ReadInt(parts[3], r.stars) ||
        !ReadInt(parts[4], r.maxStars) || !ReadInt(parts[5], r.seconds) || r.day < 1 || r.stars > r.maxStars)
        return std::nullopt;
    for (int i = 0; i < kKinds; ++i) {
        const std::vector<std::string_view> pair = Split(parts[6 + i], ',');
        if (pair.size() != 2 || !ReadInt(pair[0], r.kinds[i].right) || !ReadInt(pair[1], r.kinds[i].judged) ||
            r.kinds[i].right > r.kinds[i].judged)
            return std::nullopt;
    }
    return r;
}

// --- the store ------------------------------------------------------------------------------

std::vector<DayRecord> DayReportManager::History()
{
    std::vector<DayRecord> out;
    const int count = SaveManager::GetInt(kCountKey, 0);
    if (count <= 0)
        return out;
    // Walks the running count, not the slots, to get the oldest first: with 16 days recorded, n
    // goes from 2 to 15 and reads slots 2 to 13, then 0 and 1.
    for (int n = std::max(0, count - kHistoryDays); n < count; ++n) {
        const std::string key = kRecordPrefix + std::to_string(n % kHistoryDays);
        const std::string text = SaveManager::GetString(key, "");
        if (std::optional<DayRecord> r = DayRecord::Parse(text))
            out.push_back(*r);
        else
            Log::Warning(std::string(kLog) + "the stored day \"" + key + "\" does not read (\"" + text +
                         "\"); it is left out of the report");
    }
    return out;
}

std::optional<DayRecord> DayReportManager::LastDay()
{
    std::vector<DayRecord> history = History();
    if (history.empty())
        return std::nullopt;
    // This is the newest record that reads; if the latest slot is damaged, an earlier day is
    // returned.
    return history.back();
}

void DayReportManager::Store(const DayRecord& record)
{
    const int count = std::max(0, SaveManager::GetInt(kCountKey, 0));
    // The slot uses the count before it is raised: the 15th day has count 14 and overwrites slot
    // 0. The count itself must keep growing past 14, since History derives the order from it.
    SaveManager::SetString(kRecordPrefix + std::to_string(count % kHistoryDays), record.Serialize());
    SaveManager::SetInt(kCountKey, count + 1);
}

// --- following the day ----------------------------------------------------------------------

void DayReportManager::Awake() { SingletonMB<DayReportManager>::Awake(); }

void DayReportManager::Start()
{
    // A duplicate must not subscribe, or the same day would be stored twice.
    if (IsDuplicate() || m_subscribed)
        return;
    if (StateManager* states = StateManager::Instance()) {
        states->OnGameStateChanged.Subscribe(this, &DayReportManager::OnGameStateChanged);
        m_subscribed = true;
        // Day 1 starts in its first level's intro before this component starts.
        if (IsIntro(states->CurrentState()))
            OnGameStateChanged(states->CurrentState());
    }
}

void DayReportManager::OnDestroy()
{
    if (!m_subscribed)
        return;
    // The state manager may already be gone at shutdown; then there is nothing left to unsubscribe
    // from.
    if (StateManager* states = StateManager::Instance())
        states->OnGameStateChanged.Unsubscribe(this, &DayReportManager::OnGameStateChanged);
    m_subscribed = false;
}

void DayReportManager::OnGameStateChanged(GameState state)
{
    // Only the first intro opens a day. Those of later levels find m_current set and leave the
    // counts, starting money and start time alone.
    if (IsIntro(state) && !m_current) {
        DayRecord record;
        record.day = SaveManager::GetLevel();
        m_current = record;
        const GameManager* gm = GameManager::Instance();
        m_startMoney = gm ? gm->GetMoney() : 0.0f;
        m_startTime = Time::unscaledTime();
    } else if (state == GameState::SUCCESS) {
        AddFinishedLevel();
    } else if (state == GameState::DAY_END) {
        CloseDay();
    } else if (state == GameState::MENU) {
        m_current.reset(); // a day that did not reach its end
    }
}

void DayReportManager::AddFinishedLevel()
{
    if (!m_current)
        return;
    const GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
    const LevelData* data = level ? level->CurrentLevelData() : nullptr;
    if (!data)
        return;
    // The kind indexes the array, so a level outside 0 to 2 is dropped whole, its stars included.
    const int kind = data->GetIntType();
    if (kind < 0 || kind >= DayRecord::kKinds)
        return;
    // The objects actually judged: a level skipped through a video counts only what was
    // answered before the skip.
    const int judged = std::clamp(level->m_numberOfObjectsChecked, 0, std::max(0, level->NumberToCheck));
    m_current->kinds[kind].judged += judged;
    // Limited to `judged` to keep right <= judged. With 4 of 10 objects answered and a score of 3,
    // the level adds 3 right and 4 judged.
    m_current->kinds[kind].right += std::clamp(gm->Score(), 0, judged);
    // A finished level counts for at least one star and at most three, so the total can't pass
    // maxStars.
    m_current->stars += std::clamp(data->result, 1, 3);
    m_current->maxStars += 3;
}

void DayReportManager::CloseDay()
{
    if (!m_current)
        return;
    DayRecord record = *m_current;
    // Cleared before storing and raising the event: listeners see no current day, and a repeated
    // DAY_END records nothing.
    m_current.reset();
    const GameManager* gm = GameManager::Instance();
    const float earned = (gm ? gm->GetMoney() : m_startMoney) - m_startMoney;
    // This is the net change in money, so spending during the day lowers it. A loss is stored as
    // 0, because Parse would refuse a negative number and lose the whole day.
    record.coins = std::max(0, static_cast<int>(std::lround(earned)));
    record.seconds = std::max(0, static_cast<int>(std::lround(Time::unscaledTime() - m_startTime)));
    // Stored before the event is raised, so a listener calling History or LastDay already finds
    // this day.
    Store(record);
    OnDayRecorded.Raise(record);
}

std::string DurationText(int seconds)
{
    const TranslationManager* tm = TranslationManager::Instance();
    // 725 seconds split into 12 and 5. The translated text receives them in that order, minutes
    // first; the English form is used only without a translation manager.
    const int m = seconds / 60;
    const int s = seconds % 60;
    if (!tm)
        return std::to_string(m) + " min " + std::to_string(s) + " s";
    return tm->GetText("report_duration", std::vector<TranslationValue>{m, s});
}
