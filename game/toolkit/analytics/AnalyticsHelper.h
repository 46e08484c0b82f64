#pragma once
// The toolkit's analytics module: fans every call out to its wrappers (Firebase-like
// analytics, attribution), in the order of the toolkit's id list.
//
//   start-up     wrappers start one after another, each once the previous one is ready;
//                OnInitSuccess after the last (at once for none)
//   levels       TrackLevelStart gives the attempt a new 11-character run id and notes the
//                real time; TrackLevelSuccess / TrackLevelFailed end it with its duration in
//                whole seconds of real time (halves to even) and clear the run id. Ending
//                with no level in progress logs "No level started" and sends nothing; a new
//                start replaces the run id without ending the previous attempt.
//   in-game      TrackInGameEvent and TrackResource carry the run id of the level in progress
//                (empty between levels)
//   transactions each wrapper gets a transaction id of its own
//   consent      the stored analytics choice of the consent manager (GetUserConsent);
//                Grant/RevokeConsent switch collection in every wrapper and store the choice
//
// It is also where the ad wrappers report requests and impressions (AdTracking) and where
// the game's analytics manager sends (GameAnalyticsTracking).
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/AdTracking.h"
#include "game/toolkit/GameAnalyticsTracking.h"
#include "game/toolkit/WrapperIds.h"
#include "game/toolkit/analytics/AnalyticsWrapper.h"

namespace QuorvelGames {
class AnalyticsHelper : public AbstractHelper, public AdTracking, public GameAnalyticsTracking {
public:
    using Params = AnalyticsSdk::EventParams;

    explicit AnalyticsHelper(const std::vector<Wrappers::AnalyticsWrapperId>& ids);
    // For tests and tools: a module over ready-made wrappers.
    explicit AnalyticsHelper(std::vector<std::unique_ptr<Wrappers::Analytics::AnalyticsWrapper>> wrappers);
    ~AnalyticsHelper() override;

    void Init(CMP::AbstractCMPManager* cmp) override;
    bool GetUserConsent() override;
    void GrantConsent() override;
    void RevokeConsent() override;

    void SetScreenName(const std::string& screenName);
    void TrackEvent(const std::string& eventToken, const Params* params) override;
    void TrackInGameEvent(const std::string& eventToken, const Params* params) override;
    void TrackConsent(bool analyticsGranted, bool adsGranted);
    void TrackAdRequest(AdvertisingType type, const std::string& adUnit) override;
    void TrackAdImpression(const std::string& payload, const std::string& placement,
                           const std::string& detail) override;
    void TrackResource(const std::string& origin, const std::vector<PlayerResource>& resources) override;
    void TrackTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                          const std::string& currencyName, CurrencyType currencyType) override;
    void TrackLevelStart(int levelIndex, const std::string& levelType, const Params* params) override;
    void TrackLevelSuccess(const Params* params) override;
    void TrackLevelFailed(const Params* params) override;
    void SetUserProperty(const std::string& id, const AnalyticsSdk::ParamValue& value);
    // Opens the engine analytics' data-privacy page in the browser once its address arrives.
    void ShowEngineAnalyticsPolicy();

    // 11 characters of [a-zA-Z0-9], uniformly drawn.
    std::string GenerateRandomId();
    // "Level" + the index with at least three digits; the type is not used.
    static std::string GenerateLevelName(int levelIndex, const std::string& levelType = {});

    const std::string& RunId() const { return m_runId; }
    const std::vector<std::unique_ptr<Wrappers::Analytics::AnalyticsWrapper>>& WrapperList() const
    {
        return m_wrappers;
    }

private:
    void InitNextWrapper();
    void OnWrapperReady(Wrappers::AbstractWrapper* wrapper);
    void EndLevel(bool success, const Params* params);

    std::vector<std::unique_ptr<Wrappers::Analytics::AnalyticsWrapper>> m_wrappers;
    std::size_t m_wrappersCount = 0;
    std::string m_runId;
    double m_levelStartTime = 0.0;
    std::string m_levelType;
    int m_levelIndex = 0;
    // Ids come from a generator of their own, so they leave the game's seeded sequence alone.
    std::mt19937_64 m_ids;
    Lifetime m_life;
};
} // namespace QuorvelGames
