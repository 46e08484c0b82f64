/*
 * Looks up the toolkit's analytics module on each call and keeps no copy, so a changed choice
 * counts from the next question on.
 */
#include "game/toolkit/analytics/AnalyticsWrapper.h"

#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/QuorvelToolkit.h"

namespace QuorvelGames::Wrappers::Analytics {
bool AnalyticsWrapper::HasConsent() const
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    AbstractHelper* analytics = toolkit ? toolkit->AnalyticsModule() : nullptr;
    return analytics && analytics->GetUserConsent();
}
} // namespace QuorvelGames::Wrappers::Analytics
