/*
 * Adds the ad, analytics, A/B test and notification components under the managers object, writes
 * their scene values straight into their public fields, and finds or creates the toolkit.
 * BuildServicesScene runs the sequence: event log first, then toolkit, then one child object for
 * each manager. It returns plain pointers to these components for the caller to use.
 */
#include "game/scene/ServicesScene.h"

#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MobileNotificationManager.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "sdk/analytics/EventLog.h"

namespace {
using Quorvel::Internal::Analytics::AnalyticsWrapperId;

} // namespace

// A toolkit found in the scene is returned untouched, so its module lists and remote values stay
// as its builder set them. The values below go only to a toolkit created here.
QuorvelGames::QuorvelToolkit* AddQuorvelToolkit(Scene& scene)
{
    if (auto* toolkit = scene.FindObjectOfType<QuorvelGames::QuorvelToolkit>(true))
        return toolkit;
    auto* toolkit = scene.CreateObject("QuorvelToolkit")->AddComponent<QuorvelGames::QuorvelToolkit>();
    toolkit->m_analyticsModulesList = {QuorvelGames::Wrappers::AnalyticsWrapperId::Firebase,
                                       QuorvelGames::Wrappers::AnalyticsWrapperId::Adjust};
    toolkit->m_advertisingModulesList = {QuorvelGames::Wrappers::AdvertisingWrapperId::Mopub};
    toolkit->m_abTestingModule = QuorvelGames::Wrappers::ABTestingWrapperId::FirebaseRemoteConfig;
    // A malformed asset is a ContentError that stops the start with its message.
    toolkit->m_remoteValues = QuorvelGames::QuorvelRemoteConfig::Load();
    return toolkit;
}

void AttachServiceLogs()
{
    if (!PlayerPrefs::UsesFallbackStore())
        AnalyticsSdk::EventLog::AttachFile(Application::persistentDataPath() / AnalyticsSdk::EventLog::kFileName);
}

ServicesScene BuildServicesScene(Scene& scene, GameObject* managers)
{
    // Comes before the toolkit and the managers, so that an event logged while they are being
    // added can already reach the file.
    AttachServiceLogs();

    ServicesScene out;
    out.toolkit = AddQuorvelToolkit(scene);

    out.ads = managers->CreateChild("AdManager")->AddComponent<AdManager>();
    out.ads->m_enableAds = true;
    out.ads->m_autoDisplayBanner = false;

    out.analytics = managers->CreateChild("AnalyticsManager")->AddComponent<AnalyticsManager>();
    out.analytics->m_autotrackProgressionEvents = true;
    out.analytics->m_verbose = true;
    out.analytics->m_wrappersList = {AnalyticsWrapperId::FACEBOOK_ANALYTICS, AnalyticsWrapperId::GAME_ANALYTICS,
                                     AnalyticsWrapperId::ENGINE_ANALYTICS, AnalyticsWrapperId::METASDK};
    out.abTest = managers->CreateChild("ABTestManager")->AddComponent<ABTestManager>();

    out.notifications = managers->CreateChild("MobileNotificationManager")->AddComponent<MobileNotificationManager>();
    out.notifications->m_enabled = true;
    // The last value of an entry is the delay in minutes: 24 * 60 = 1440 for the first and 48 * 60
    // = 2880 for the second.
    out.notifications->m_notifications = {
        {NotificationId::OFFLINE_24, true, "notification_offline_24_title", "notification_offline_24_body", true,
         24.0f * 60.0f},
        {NotificationId::OFFLINE_48, true, "notification_offline_48_title", "notification_offline_48_body", true,
         48.0f * 60.0f},
    };
    return out;
}
