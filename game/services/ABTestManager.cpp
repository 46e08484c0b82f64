/*
 * Waits for the toolkit to initialise, then logs the A/B value, reports it if it was fetched, and
 * raises OnReady once. Start either subscribes and waits or, when the toolkit is already up, also
 * runs the handler itself. The fetched value does not feed GetGroup, which depends on the console
 * override alone.
 */
#include "game/services/ABTestManager.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/abtesting/ABTestingHelper.h"
#include "sdk/console/DebugConsole.h"

using QuorvelGames::QuorvelToolkit;

void ABTestManager::Start()
{
    if (QuorvelToolkit* toolkit = QuorvelToolkit::Instance()) {
        toolkit->OnInitComplete.Subscribe(this, &ABTestManager::OnInitComplete);
        m_subscribed = true;
        // Ready before this component started: OnInitComplete is not raised again.
        if (toolkit->IsInitialized())
            OnInitComplete();
    } else {
        // On this path nothing calls OnInitComplete, so IsReady stays false and OnReady is not
        // raised.
        Log::Warning("[ABTestManager] No QuorvelToolkit in the scene: the group stays the default one");
    }
    DebugConsole::RegisterCommand("classic", "set ab group to classic", "ABTestManager.OnDebugForceClassic",
                                  &ABTestManager::OnDebugForceClassic);
}

void ABTestManager::OnDestroy()
{
    if (m_subscribed)
        if (QuorvelToolkit* toolkit = QuorvelToolkit::Instance())
            toolkit->OnInitComplete.Unsubscribe(this, &ABTestManager::OnInitComplete);
}

ABTestManager::ABProgressionGroup ABTestManager::GetGroup() const
{
    // NONE means no override, so DebugForceGroup(NONE) clears a forced group.
    return m_ingameConsoleGroup != ABProgressionGroup::NONE ? m_ingameConsoleGroup : ABProgressionGroup::CLASSIC;
}

std::string ABTestManager::GetGroupFromSDK() const
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    QuorvelGames::ABTestingHelper* ab = toolkit ? toolkit->ABTesting() : nullptr;
    return ab ? ab->GetStringParam(REMOTE_VALUE) : std::string();
}

void ABTestManager::OnDebugForceClassic()
{
    // The command is static and looks the manager up when it runs, so it holds no pointer to a
    // destroyed one.
    if (ABTestManager* manager = Instance())
        manager->m_ingameConsoleGroup = ABProgressionGroup::CLASSIC;
    Log::Info("Forcing Progression group to classic");
}

void ABTestManager::OnInitComplete()
{
    // Makes a second call harmless, such as the event arriving after Start's direct call.
    if (m_ready)
        return;
    Log::Info("CURRENT AB GROUP : " + GetGroupFromSDK());
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    QuorvelGames::ABTestingHelper* ab = toolkit ? toolkit->ABTesting() : nullptr;
    if (ab && ab->IsFetchedFromRemote()) {
        Log::Info("from remote, tracking value");
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->TrackABGroup(GetGroupFromSDK());
    }
    // Set before the event, so listeners already see IsReady() as true. Code that subscribes later
    // must check IsReady() instead.
    m_ready = true;
    OnReady.Raise();
}
