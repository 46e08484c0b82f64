#pragma once
// Base of the analytics module's wrappers, one per analytics or attribution service. Every
// operation does nothing here; a wrapper overrides what its service takes. Init reports
// ready at once (the AbstractWrapper behaviour).
//
// `params` may be none; wrappers send the extra parameters after their own keys.
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "game/toolkit/AbstractWrapper.h"
#include "game/toolkit/AdvertisingType.h"
#include "game/toolkit/CurrencyType.h"
#include "game/toolkit/PlayerResource.h"
#include "sdk/analytics/EventParams.h"

namespace QuorvelGames::Wrappers::Analytics {
class AnalyticsWrapper : public AbstractWrapper {
public:
    using Params = AnalyticsSdk::EventParams;

    virtual void SetScreenName(const std::string& /*screenName*/) {}
    virtual void TrackEvent(const std::string& /*eventToken*/, const Params* /*params*/) {}
    virtual void TrackInGameEvent(const std::string& /*runId*/, const std::string& /*eventToken*/,
                                  const Params* /*params*/)
    {}
    virtual void TrackAdRequest(AdvertisingType /*type*/, const std::string& /*adUnit*/) {}
    virtual void TrackAdImpression(const std::string& /*payload*/, const std::string& /*placement*/,
                                   const std::string& /*detail*/)
    {}
    virtual void TrackConsent(bool /*analyticsGranted*/, bool /*adsGranted*/) {}
    virtual void TrackResource(const std::string& /*runId*/, const std::string& /*origin*/,
                               const std::vector<PlayerResource>& /*resources*/)
    {}
    virtual void TrackTransaction(const std::string& /*transactionId*/, int /*itemId*/, const std::string& /*itemName*/,
                                  const std::string& /*itemCategory*/, int /*cost*/,
                                  const std::string& /*currencyName*/, CurrencyType /*currencyType*/)
    {}
    virtual void TrackLevelStart(const std::string& /*runId*/, int /*levelIndex*/, const std::string& /*levelType*/,
                                 const std::string& /*levelName*/, const Params* /*params*/)
    {}
    virtual void TrackLevelSuccess(const std::string& /*runId*/, int /*levelIndex*/, const std::string& /*levelType*/,
                                   const std::string& /*levelName*/, int /*duration*/, const Params* /*params*/)
    {}
    virtual void TrackLevelFailed(const std::string& /*runId*/, int /*levelIndex*/, const std::string& /*levelType*/,
                                  const std::string& /*levelName*/, int /*duration*/, const Params* /*params*/)
    {}
    virtual void SetUserProperty(const std::string& /*id*/, const AnalyticsSdk::ParamValue& /*value*/) {}

    // The toolkit analytics module's stored analytics consent (false without a toolkit).
    bool HasConsent() const;

protected:
    // Expires with the wrapper: SDK answers that arrive later check it first.
    std::weak_ptr<void> Watch() const { return m_life.Watch(); }

private:
    Lifetime m_life;
};
} // namespace QuorvelGames::Wrappers::Analytics
