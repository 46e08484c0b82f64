/*
 * Gates a native rating dialog behind saved and per-launch counters and handles the player's
 * answer. Awake registers the two answer receivers; Start then loads the saved state, counts this
 * launch and settles m_date, which the checks depend on. A request, direct or from a linked state
 * change, passes through ShowRateBox to MustShowRateBox, and a shown dialog leaves game time
 * stopped until a receiver runs.
 */
#include "game/services/RateboxManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/meta/TranslationManager.h"

namespace {
void ReplaceAll(std::string& text, std::string_view token, std::string_view by)
{
    // The search resumes after the inserted text, so a replacement that contains the token is not
    // expanded again. The token must not be empty, or the loop would never end.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}
} // namespace

std::string RateboxManager::FormatUtc(std::chrono::system_clock::time_point t) { return WallClock::UtcText(t); }

bool RateboxManager::ParseUtc(const std::string& text, std::chrono::system_clock::time_point& out)
{
    std::tm utc{};
    int consumed = 0;
    // %n is not counted in the six fields and is reached only after the final Z matches. Without
    // the Z, "2024-05-01T10:00:00" still yields six fields, but consumed stays 0 and differs from
    // the length 19, so it is refused; trailing text fails the same way.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return false;
    if (utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 ||
        utc.tm_min > 59 || utc.tm_sec > 60)
        return false;
    // The clock's time points hold about 292 years either side of 1970: dates outside the
    // years below are refused rather than wrapped.
    if (utc.tm_year < kFirstYear || utc.tm_year > kLastYear)
        return false;
    // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4. timegm reads
    // the fields as UTC, where mktime would apply the device's time zone.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    out = std::chrono::system_clock::from_time_t(timegm(&utc));
    return true;
}

void RateboxManager::Awake()
{
    SingletonMB<RateboxManager>::Awake();
    // A duplicate leaves before registering, so it does not handle the native answers as well.
    if (IsDuplicate())
        return;
    AndroidBridge::AddReceiver(this, "OnRateReceived", [this](const std::string&) { OnRateReceived(); });
    AndroidBridge::AddReceiver(this, "OnLaterReceived", [this](const std::string&) { OnLaterReceived(); });
}

void RateboxManager::Start()
{
    m_nativeRatebox = AndroidJavaClass(kNativeClass);
    m_saved = SaveManager::Instance();

    // A negative stored count is taken as 0. The current launch is included, so with
    // m_sessionsBeforeDisplay at 2 the second launch already qualifies.
    m_currentSessionsCount =
        SaveManager::PlusOne(std::max(0, SaveManager::GetInt(SaveKeys::RateboxSessions, 0)), SaveKeys::RateboxSessions);
    SaveManager::SetInt(SaveKeys::RateboxSessions, m_currentSessionsCount);

    m_rateVersion = SaveManager::GetString(SaveKeys::RateboxVersion, "");
    m_currentEventsCount = 0;
    m_stateCount = 0;
    m_currentSessionDisplayCount = 0;

    const std::string stored = SaveManager::GetString(SaveKeys::RateboxLastTime, "");
    if (stored.empty()) {
        StoreNowAsDate();
    } else if (!ParseUtc(stored, m_date)) {
        Log::Warning(std::string("[Ratebox] \"") + SaveKeys::RateboxLastTime + "\" holds \"" + stored.substr(0, 40) +
                     "\", which is not a UTC date (yyyy-mm-ddThh:mm:ssZ, years " + std::to_string(kFirstYear) + " to " +
                     std::to_string(kLastYear) + "); counting from now");
        StoreNowAsDate();
    } else {
        ForgetFutureDate();
    }

    if (m_enableAutolink) {
        if (StateManager* states = StateManager::Instance()) {
            // Kept together with the handle so that OnDestroy can unsubscribe from the same
            // manager. The choice is made once: switching m_enableAutolink on after Start
            // subscribes nothing.
            m_stateManager = states;
            m_stateHandle = states->OnGameStateChanged.Subscribe(this, &RateboxManager::OnGameStateChanged);
        }
    }
}

void RateboxManager::OnDestroy()
{
    if (StateManager* states = m_stateManager.get())
        states->OnGameStateChanged.Unsubscribe(m_stateHandle);
    // The receivers captured this, so they must be gone before the object is.
    AndroidBridge::RemoveReceivers(this);
}

void RateboxManager::StoreNowAsDate()
{
    // The clock is read once so that the saved text and m_date describe the same instant. Flooring
    // to seconds matches the text's precision, so a reload gives the same date, and never one
    // later than now.
    const auto now = m_utcNow();
    SaveManager::SetString(SaveKeys::RateboxLastTime, FormatUtc(now));
    m_date = std::chrono::floor<std::chrono::seconds>(now);
}

void RateboxManager::ForgetFutureDate()
{
    if (m_date <= m_utcNow())
        return;
    // Written while the clock ran ahead: counting from it would hold the dialog back until
    // the clock catches up, maybe for ever. The reference date becomes now.
    Log::Warning(std::string("[Ratebox] \"") + SaveKeys::RateboxLastTime + "\" (" + FormatUtc(m_date) +
                 ") lies in the future; counting from now");
    StoreNowAsDate();
}

double RateboxManager::HoursSinceDate() const
{
    return std::chrono::duration<double, std::ratio<3600>>(m_utcNow() - m_date).count();
}

// Not a pure query: it can move a future reference date to now and clear the saved rated flag.
bool RateboxManager::MustShowRateBox()
{
    ForgetFutureDate();
    if (!m_enabled || SaveManager::GetRatingDenied())
        return false;
    // This has to run before the flag is read below. Rated in 1.0 and running 1.1, the player can
    // be asked again; m_rateVersion itself changes only at the next rating.
    if (m_askAgainOnVersionChange && m_rateVersion != Application::version())
        SaveManager::SetInt(SaveKeys::RateboxHasRated, 0);
    if (m_currentSessionDisplayCount >= m_maxDisplayPerSession ||
        SaveManager::GetInt(SaveKeys::RateboxHasRated, 0) == 1 || m_currentSessionsCount < m_sessionsBeforeDisplay ||
        m_currentEventsCount < m_customEventCountBeforeDisplay)
        return false;
    if (Time::realtimeSinceStartup() < m_currentSessionTimeInSecondsBeforeDisplay)
        return false;
    return HoursSinceDate() >= static_cast<double>(m_hoursSinceInstallBeforeDisplay);
}

bool RateboxManager::ShowRateBox()
{
    if (!MustShowRateBox())
        return false;
    // The counters restart once the conditions hold, even if the native class then turns out to be
    // missing. The next dialog therefore needs a full new run of custom events, and an automatic
    // one m_linkedStateCount new entries.
    m_currentEventsCount = 0;
    m_stateCount = 0;
    ++m_currentSessionDisplayCount;
    if (!m_nativeRatebox.IsBound()) {
        Log::Warning(std::string("[Ratebox] the native class ") + kNativeClass + " is not available; no dialog shown");
        return false;
    }
    Time::SetTimeScale(0.0f);
    // Set before the native call, so an answer arriving during the call is not overwritten
    // afterwards.
    m_waitingForAnswer = true;
    m_nativeRatebox.CallStatic(kNativeMethod, ParseString(m_title), ParseString(m_content), Label(m_labelRateUs),
                               Label(m_labelLater));
    return true;
}

std::string RateboxManager::ParseString(const std::string& text) const
{
    const std::string& product = Application::productName();
    // Without a TranslationManager this falls through to the plain path, and the id itself is
    // shown with its tokens replaced.
    if (m_translatedIds)
        if (const TranslationManager* translation = TranslationManager::Instance())
            return translation->GetText(text, std::string_view(product));
    std::string out = text;
    ReplaceAll(out, "%GAME%", product);
    // The stock title names the game as %NAME%; it means the same.
    ReplaceAll(out, "%NAME%", product);
    return out;
}

std::string RateboxManager::Label(const std::string& text) const
{
    // With translated ids the button labels are ids too; shown as ids they would read
    // "rate_accept" on the button.
    if (m_translatedIds)
        if (const TranslationManager* translation = TranslationManager::Instance())
            return translation->GetText(text);
    return text;
}

void RateboxManager::OnRateReceived()
{
    Time::SetTimeScale(1.0f);
    m_waitingForAnswer = false;
    // The version is stored along with the flag: if it stayed at the old one, the next
    // MustShowRateBox would clear the flag again when m_askAgainOnVersionChange is on. Both are
    // set before the store page opens.
    m_rateVersion = Application::version();
    SaveManager::SetString(SaveKeys::RateboxVersion, m_rateVersion);
    SaveManager::SetInt(SaveKeys::RateboxHasRated, 1);
    Application::OpenURL(std::string(kStorePagePrefix) + Application::identifier());
}

void RateboxManager::OnLaterReceived()
{
    Time::SetTimeScale(1.0f);
    m_waitingForAnswer = false;
    StoreNowAsDate();
}

void RateboxManager::OnGameStateChanged(GameState state)
{
    // Tested again here because the setting may be switched off after Start has subscribed.
    if (!m_enableAutolink || state != m_linkedState)
        return;
    ++m_stateCount;
    // At or above, not equal: with m_linkedStateCount at 2, a second entry refused by the
    // conditions leaves the count at 2, so the third entry tries again.
    if (m_stateCount >= m_linkedStateCount)
        ShowRateBox();
}

// The last line runs MustShowRateBox, so asking for the status has that check's side effects on
// the date and the rated flag, but counts no display.
std::string RateboxManager::GetDisplayConditionsStatus()
{
    std::ostringstream out;
    out << "Install Date : " << FormatUtc(m_date) << "\nHours Since Install : " << FormatNumber(HoursSinceDate())
        << "\nCurrent Session Length : " << FormatNumber(Time::realtimeSinceStartup())
        << "\nCurrent Session Count : " << m_currentSessionsCount
        << "\nCurrent Custom Events : " << m_currentEventsCount
        << "\nDisplays this sessions : " << m_currentSessionDisplayCount << "\nLast Rated Version : " << m_rateVersion
        << "\nShould Be Displayed : " << (MustShowRateBox() ? "True" : "False");
    return out.str();
}
