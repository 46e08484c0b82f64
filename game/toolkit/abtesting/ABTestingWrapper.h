#pragma once
// Base of the A/B module's one wrapper: typed reads of remote values by key, a new fetch on
// demand, and whether values were fetched from the remote service. The base answers the
// empty values ("", 0, false) and never fetches.
//
// The defaults dictionary (key -> bool, float, int or text default) is handed over by the
// module at Init; SendPropertyToAnalytics sets an analytics user property through the
// toolkit's analytics module.
#include <string>

#include "engine/core/Lifetime.h"
#include "game/toolkit/AbstractWrapper.h"
#include "sdk/analytics/EventParams.h"

namespace QuorvelGames::Wrappers::ABTesting {
// Key -> default value, in declaration order (booleans, floats, ints, then texts).
using RemoteValues = AnalyticsSdk::EventParams;

class ABTestingWrapper : public AbstractWrapper {
public:
    virtual bool IsFetchedFromRemote() const { return false; }
    virtual void UpdateRemoteParams() {}
    virtual std::string GetStringParam(const std::string& /*id*/) const { return {}; }
    virtual float GetFloatParam(const std::string& /*id*/) const { return 0.0f; }
    virtual int GetIntParam(const std::string& /*id*/) const { return 0; }
    virtual bool GetBoolParam(const std::string& /*id*/) const { return false; }

    void SetRemoteValues(const RemoteValues& values) { m_remoteValues = values; }
    const RemoteValues& GetRemoteValues() const { return m_remoteValues; }
    // The analytics module's stored analytics consent (false without a toolkit).
    bool HasConsent() const;
    void SendPropertyToAnalytics(const std::string& id, const AnalyticsSdk::ParamValue& value) const;

protected:
    std::weak_ptr<void> Watch() const { return m_life.Watch(); }
    RemoteValues m_remoteValues;

private:
    Lifetime m_life;
};
} // namespace QuorvelGames::Wrappers::ABTesting
