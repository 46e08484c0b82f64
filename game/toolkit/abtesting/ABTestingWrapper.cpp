/*
 * Gives A/B wrappers access to the analytics module through the toolkit singleton, looked up on
 * each call so no pointer is kept.
 */
#include "game/toolkit/abtesting/ABTestingWrapper.h"

#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"

namespace QuorvelGames::Wrappers::ABTesting {
bool ABTestingWrapper::HasConsent() const
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    AbstractHelper* analytics = toolkit ? toolkit->AnalyticsModule() : nullptr;
    return analytics && analytics->GetUserConsent();
}

void ABTestingWrapper::SendPropertyToAnalytics(const std::string& id, const AnalyticsSdk::ParamValue& value) const
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    // Without a toolkit or an analytics module the property is dropped silently; nothing is queued
    // for later.
    if (AnalyticsHelper* analytics = toolkit ? toolkit->Analytics() : nullptr)
        analytics->SetUserProperty(id, value);
}
} // namespace QuorvelGames::Wrappers::ABTesting
