#pragma once
// Base of the analytics manager's back-ends, one per analytics service. The manager calls
// every back-end in list order, synchronously; the base does nothing, so a back-end
// overrides only what its service takes.
//
// `params` may be none. A back-end that adds keys adds them to the caller's dictionary (or
// to one of its own when none was passed): later back-ends of the same call see them.
//
// The Format* helpers build the names some services expect; GetAdStatus names the ad
// status codes (-1 asked, 0 started, 1 complete).
#include <string>
#include <vector>

#include "game/services/analytics/AnalyticsParams.h"
#include "game/services/analytics/CurrencyType.h"
#include "game/services/analytics/PlayerResource.h"

class AnalyticsManager;

namespace Quorvel::Internal::Analytics {
class AbstractAnalyticsWrapper {
public:
    AbstractAnalyticsWrapper() = default;
    AbstractAnalyticsWrapper(const AbstractAnalyticsWrapper&) = delete;
    AbstractAnalyticsWrapper& operator=(const AbstractAnalyticsWrapper&) = delete;
    virtual ~AbstractAnalyticsWrapper() = default;

    virtual void Init(AnalyticsManager* manager) { m_manager = manager; }
    virtual void Resume() {}
    virtual void LogProgressionStart(int level, const std::string& levelType, int tries, AnalyticsParams* params);
    virtual void LogProgressionComplete(int level, bool success, int tries, float duration, int score,
                                        AnalyticsParams* params);
    virtual void LogCustomEvent(const std::string& eventName, bool inGame, AnalyticsParams* params);
    virtual void LogCustomEvent(const std::string& eventName, int level, const std::string& param);
    virtual void LogABGroup(const std::string& group);
    virtual void LogEventRewardedVideo(const std::string& placement, const std::string& detail, int status, int level);
    virtual void LogEventInterstitial(const std::string& placement, int status, int level);
    virtual void LogTransaction(int itemId, const std::string& itemName, const std::string& itemCategory, int cost,
                                const std::string& currencyName, CurrencyType currencyType);
    virtual void LogResource(const std::string& origin, const std::vector<PlayerResource>& resources);

    // "Game" + n.
    virtual std::string FormatGameCount(int n) const;
    // "Level" + the number padded with zeros to three digits: Level007, Level123, Level1234.
    virtual std::string FormatLevel(int level) const;
    virtual std::string FormatAdEventName(const std::string& name) const { return name; }
    virtual std::string FormatCustomEventName(const std::string& name, int level) const;
    // The strings joined by ":".
    virtual std::string FormatCustomEventName(const std::vector<std::string>& stack, int level) const;

    // "asked" (-1), "started" (0), "complete" (1), "unknown" for anything else.
    static std::string GetAdStatus(int status);
    static std::string ConvertResourcesToJSON(const std::vector<PlayerResource>& resources);

    AnalyticsManager* Manager() const { return m_manager; }

protected:
    // The caller's dictionary, or `own` (cleared) when the caller passed none.
    static AnalyticsParams& ParamsOrOwn(AnalyticsParams* params, AnalyticsParams& own);

    AnalyticsManager* m_manager = nullptr;
};
} // namespace Quorvel::Internal::Analytics
