/*
 * Passes each tracking call on to the wrappers in list order and keeps the state of the level in
 * progress for them. Start-up is a chain: InitNextWrapper starts one wrapper, its ready signal
 * comes back through OnWrapperReady, and that starts the next until the list is used up.
 * TrackLevelStart stores run id, type, index and start time, which EndLevel later reads, so a
 * level's end needs no more than the extra parameters. Consent goes both to the wrappers and to
 * the stored choice.
 */
#include "game/toolkit/analytics/AnalyticsHelper.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/toolkit/AbstractCMPManager.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/WrapperFactory.h"
#include "sdk/analytics/EngineAnalytics.h"

namespace QuorvelGames {
namespace {
using Wrappers::Analytics::AnalyticsWrapper;

// Works from the fraction above the floor, and an exact half goes to the even neighbour: 2.5 has
// floor 2, which is even, and gives 2; 3.5 has floor 3, which is odd, and gives 4.
double RoundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1.0;
    if (fraction < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}
} // namespace

AnalyticsHelper::AnalyticsHelper(const std::vector<Wrappers::AnalyticsWrapperId>& ids) : m_ids(std::random_device{}())
{
    // An id for which the factory returns null is skipped, so the list can be shorter than the ids
    // and the loops below need no null test.
    for (Wrappers::AnalyticsWrapperId id : ids)
        if (auto wrapper = Wrappers::WrapperFactory::BuildAnalyticsWrapper(id))
            m_wrappers.push_back(std::move(wrapper));
}

AnalyticsHelper::AnalyticsHelper(std::vector<std::unique_ptr<AnalyticsWrapper>> wrappers)
    : m_wrappers(std::move(wrappers)), m_ids(std::random_device{}())
{}

AnalyticsHelper::~AnalyticsHelper() = default;

void AnalyticsHelper::Init(CMP::AbstractCMPManager* cmp)
{
    AbstractHelper::Init(cmp);
    // Back to the first wrapper before the chain starts, since InitNextWrapper takes its position
    // from this count.
    m_wrappersCount = 0;
    InitNextWrapper();
}

void AnalyticsHelper::InitNextWrapper()
{
    if (m_wrappersCount < m_wrappers.size()) {
        AnalyticsWrapper* wrapper = m_wrappers[m_wrappersCount].get();
        // Subscribed before Init because a wrapper may report ready from inside Init; the other
        // order would miss that signal and stop the chain here. In that case the calls nest, one
        // level for each wrapper.
        wrapper->OnWrapperReady.Subscribe(this, &AnalyticsHelper::OnWrapperReady);
        wrapper->Init();
        return;
    }
    // Reached when the count equals the list size, which for an empty list is on the first call.
    NotifyInitSuccess();
}

void AnalyticsHelper::OnWrapperReady(Wrappers::AbstractWrapper* wrapper)
{
    // Unsubscribed before moving on, so that a repeated ready signal from this wrapper cannot
    // advance the count twice and skip another one.
    wrapper->OnWrapperReady.Unsubscribe(this, &AnalyticsHelper::OnWrapperReady);
    ++m_wrappersCount;
    InitNextWrapper();
}

// --- consent ------------------------------------------------------------------------------

bool AnalyticsHelper::GetUserConsent()
{
    // Without a consent manager the answer is no, and so it is for a stored value other than
    // GRANTED.
    return m_cmp && m_cmp->GetConsent(ConsentType::ANALYTICS) == static_cast<int>(ConsentState::GRANTED);
}

void AnalyticsHelper::GrantConsent()
{
    // The wrappers switch first and the choice is stored last, the same order as in RevokeConsent.
    for (auto& wrapper : m_wrappers)
        wrapper->GrantCMPConsent();
    SetConsent(ConsentState::GRANTED, ConsentType::ANALYTICS);
}

void AnalyticsHelper::RevokeConsent()
{
    for (auto& wrapper : m_wrappers)
        wrapper->RevokeCMPConsent();
    SetConsent(ConsentState::REFUSED, ConsentType::ANALYTICS);
}

// --- fan-out ------------------------------------------------------------------------------

void AnalyticsHelper::SetScreenName(const std::string& screenName)
{
    for (auto& wrapper : m_wrappers)
        wrapper->SetScreenName(screenName);
}

void AnalyticsHelper::TrackEvent(const std::string& eventToken, const Params* params)
{
    for (auto& wrapper : m_wrappers)
        wrapper->TrackEvent(eventToken, params);
}

void AnalyticsHelper::TrackInGameEvent(const std::string& eventToken, const Params* params)
{
    // The run id is added here, so callers in the game do not handle it.
    for (auto& wrapper : m_wrappers)
        wrapper->TrackInGameEvent(m_runId, eventToken, params);
}

void AnalyticsHelper::TrackConsent(bool analyticsGranted, bool adsGranted)
{
    for (auto& wrapper : m_wrappers)
        wrapper->TrackConsent(analyticsGranted, adsGranted);
}

void AnalyticsHelper::TrackAdRequest(AdvertisingType type, const std::string& adUnit)
{
    for (auto& wrapper : m_wrappers)
        wrapper->TrackAdRequest(type, adUnit);
}

void AnalyticsHelper::TrackAdImpression(const std::string& payload, const std::string& placement,
                                        const std::string& detail)
{
    for (auto& wrapper : m_wrappers)
        wrapper->TrackAdImpression(payload, placement, detail);
}

void AnalyticsHelper::TrackResource(const std::string& origin, const std::vector<PlayerResource>& resources)
{
    for (auto& wrapper : m_wrappers)
        wrapper->TrackResource(m_runId, origin, resources);
}

void AnalyticsHelper::TrackTransaction(int itemId, const std::string& itemName, const std::string& itemCategory,
                                       int cost, const std::string& currencyName, CurrencyType currencyType)
{
    for (auto& wrapper : m_wrappers)
        wrapper->TrackTransaction(GenerateRandomId(), itemId, itemName, itemCategory, cost, currencyName, currencyType);
}

void AnalyticsHelper::SetUserProperty(const std::string& id, const AnalyticsSdk::ParamValue& value)
{
    for (auto& wrapper : m_wrappers)
        wrapper->SetUserProperty(id, value);
}

// --- levels -------------------------------------------------------------------------------

void AnalyticsHelper::TrackLevelStart(int levelIndex, const std::string& levelType, const Params* params)
{
    m_levelStartTime = Time::preciseRealtime();
    // From here on a non-empty run id marks a level in progress; EndLevel tests nothing else.
    m_runId = GenerateRandomId();
    m_levelType = levelType;
    m_levelIndex = levelIndex;
    const std::string levelName = GenerateLevelName(levelIndex);
    for (auto& wrapper : m_wrappers)
        wrapper->TrackLevelStart(m_runId, levelIndex, levelType, levelName, params);
}

void AnalyticsHelper::TrackLevelSuccess(const Params* params) { EndLevel(true, params); }
void AnalyticsHelper::TrackLevelFailed(const Params* params) { EndLevel(false, params); }

// Shared end of both outcomes. Type and index come from the last TrackLevelStart, and the name is
// built again from the index.
void AnalyticsHelper::EndLevel(bool success, const Params* params)
{
    if (m_runId.empty()) {
        QuorvelDebug::LogWarning("No level started");
        return;
    }
    // Taken once before the loop, so all wrappers report the same duration however long each call
    // takes. An attempt of 12.5 s counts as 12, one of 13.5 s as 14.
    const int duration = static_cast<int>(RoundHalfToEven(Time::preciseRealtime() - m_levelStartTime));
    const std::string levelName = GenerateLevelName(m_levelIndex);
    for (auto& wrapper : m_wrappers) {
        if (success)
            wrapper->TrackLevelSuccess(m_runId, m_levelIndex, m_levelType, levelName, duration, params);
        else
            wrapper->TrackLevelFailed(m_runId, m_levelIndex, m_levelType, levelName, duration, params);
    }
    // Cleared after the loop because the wrappers receive this string by reference. The empty id
    // then makes a second end call for the same attempt stop at the test above.
    m_runId.clear();
}

std::string AnalyticsHelper::GenerateRandomId()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Both bounds are inclusive. The array holds 62 characters and the closing null, so sizeof is
    // 63 and the highest index is 61, the "9"; subtracting only 1 would let the null into ids.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    std::string id(11, ' ');
    for (char& c : id)
        c = kAlphabet[pick(m_ids)];
    return id;
}

std::string AnalyticsHelper::GenerateLevelName(int levelIndex, const std::string& /*levelType*/)
{
    // The sign is set aside so that the zeros pad the digits alone: 7 gives "Level007", -7 gives
    // "Level-007" and 1234 stays "Level1234".
    std::string digits = std::to_string(levelIndex < 0 ? -levelIndex : levelIndex);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return std::string("Level") + (levelIndex < 0 ? "-" : "") + digits;
}

void AnalyticsHelper::ShowEngineAnalyticsPolicy()
{
    AnalyticsSdk::EngineAnalytics* engine = AnalyticsSdk::EngineAnalytics::Current();
    if (!engine) {
        QuorvelDebug::LogWarning("Failed to get data privacy page URL: no engine analytics service");
        return;
    }
    // The answer may arrive after this module is gone. Both callbacks hold a watch on m_life
    // instead of the module itself and do nothing once it has expired, so no browser page opens
    // late.
    engine->FetchPrivacyUrl(
        [watch = m_life.Watch()](const std::string& url) {
            if (!watch.expired())
                Application::OpenURL(url);
        },
        [watch = m_life.Watch()](const std::string& reason) {
            if (!watch.expired())
                QuorvelDebug::LogWarning("Failed to get data privacy page URL: " + reason);
        });
}
} // namespace QuorvelGames
