// The A/B test manager (group read once the toolkit is ready, reported only when fetched,
// the console command) and the come-back notifications (scheduled on leaving, cancelled on
// coming back, the opening source reported 5 s after start).
#include <gtest/gtest.h>

#include "game/meta/TranslationManager.h"
#include "game/services/ABTestManager.h"
#include "game/services/MobileNotificationManager.h"
#include "sdk/console/DebugConsole.h"
#include "sdk/notifications/RecordingNotifications.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace services_test;
using Notifications::RecordingNotifications;

namespace {
// Runs the manager against a local remote config whose outcome each test chooses, and counts how
// many group reports had been logged at the moment OnReady was raised.
class ABTestManagerTest : public ServicesTest {
protected:
    // Order matters here: the remote config system and the fallback value are in place before the
    // manager exists, and the subscription is made before Init, so a ready signal raised during
    // Init would still be caught.
    void Build(RemoteConfig::RemoteConfigSettings settings)
    {
        BuildServices({AnalyticsWrapperId::ENGINE_ANALYTICS}, false);
        m_scene->AddSystem<RemoteConfig::LocalRemoteConfig>(std::move(settings));
        // The fallback for the key "nothing" is "classic". The tests use the same key for the
        // fetched value, so the group read back tells which of the two sources won.
        m_toolkit->m_remoteValues = QuorvelGames::QuorvelRemoteConfig{{{"nothing", "classic"}}, {}, {}, {}};
        Scene::BuildScope build(*m_scene);
        m_manager = m_scene->CreateObject("ABTestManager")->AddComponent<ABTestManager>();
        // Counted inside the callback rather than after it, which is what proves that the report
        // came before the ready signal and not merely in the same run.
        m_manager->OnReady.Subscribe([this] { m_reportsAtReady = EventNames("engine", "ab_test_group").size(); });
        m_toolkit->Init();
    }
    ABTestManager* m_manager = nullptr;
    // Starts at a count no test expects, so a callback that never ran cannot pass for "0 reports".
    std::size_t m_reportsAtReady = 99;
};

class NotificationsTest : public ServicesTest {
protected:
    // The launch intent is static and the recorder is one shared default instance, so both are
    // cleared of what an earlier test left behind.
    void SetUp() override
    {
        ServicesTest::SetUp();
        Notifications::LocalNotifications::SetLaunchIntent("");
        Service().ClearJournal();
    }
    void TearDown() override
    {
        Notifications::LocalNotifications::SetLaunchIntent("");
        // A test that stops at a failed ASSERT may leave the focus lost; it is given back here
        // while the scene still exists.
        Application::NotifyFocus(true);
        ServicesTest::TearDown();
    }
    static RecordingNotifications& Service() { return RecordingNotifications::Default(); }
    MobileNotificationManager* Build()
    {
        BuildServices({AnalyticsWrapperId::ENGINE_ANALYTICS}, false);
        Scene::BuildScope build(*m_scene);
        auto* manager = m_scene->CreateObject("MobileNotificationManager")->AddComponent<MobileNotificationManager>();
        // 90.5 minutes is 5430 s, which gives the odd 30 s checked in the log line; 2880 minutes
        // is 48 h. The quotes and shell signs in the first texts are there to show that they pass
        // through unchanged.
        manager->m_notifications = {
            {NotificationId::OFFLINE_24, false, "Title \"$(rm -rf ~)\"", "Body; `id`", true, 90.5f},
            {NotificationId::OFFLINE_48, false, "Later", "Body 2", true, 2880.0f}};
        return manager;
    }
    // Flattens the journal to one word per action, in call order. Only "schedule" entries carry
    // their intent data, which tells the two notifications apart.
    std::vector<std::string> Actions() const
    {
        std::vector<std::string> out;
        for (const auto& e : Service().Journal())
            out.push_back(e.action == "schedule" ? "schedule:" + e.notification.intentData : e.action);
        return out;
    }
};
} // namespace

TEST_F(ABTestManagerTest, AFetchedGroupIsReportedBeforeReady)
{
    RemoteConfig::RemoteConfigSettings settings;
    settings.values = {{"nothing", "variant_7"}};
    // The answer comes after 2 s, well inside the 5 s allowed below.
    settings.fetchLatency = 2.0f;
    Build(settings);
    ASSERT_TRUE(StepUntil([&] { return m_manager->IsReady(); }, 5.0f));
    EXPECT_EQ(m_reportsAtReady, 1u);
    const std::vector<RecordedEvent> events = Events("engine");
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(Logged(LogLevel::Info, "CURRENT AB GROUP : variant_7"));
    EXPECT_TRUE(Logged(LogLevel::Info, "from remote, tracking value"));
    // The raw value "variant_7" is logged and tracked as fetched, yet the progression group read
    // from it is CLASSIC.
    EXPECT_EQ(m_manager->GetGroup(), ABTestManager::ABProgressionGroup::CLASSIC);
}

TEST_F(ABTestManagerTest, ATimedOutFetchIsNotReportedAndTheConsoleForcesClassic)
{
    RemoteConfig::RemoteConfigSettings settings;
    // The fetch never answers, so the manager can become ready only by giving up on it, which must
    // happen within the 21 s below.
    settings.fetchOutcome = RemoteConfig::FetchOutcome::Never;
    Build(settings);
    ASSERT_TRUE(StepUntil([&] { return m_manager->IsReady(); }, 21.0f));
    // Zero, and not the initial 99, also shows that the callback did run.
    EXPECT_EQ(m_reportsAtReady, 0u);
    EXPECT_TRUE(EventNames("engine", "ab_test_group").empty());
    EXPECT_EQ(m_manager->GetGroupFromSDK(), "classic");

    ASSERT_TRUE(DebugConsole::Run("classic"));
    EXPECT_EQ(m_manager->ForcedGroup(), ABTestManager::ABProgressionGroup::CLASSIC);
    EXPECT_EQ(m_manager->GetGroup(), ABTestManager::ABProgressionGroup::CLASSIC);
    EXPECT_TRUE(Logged(LogLevel::Info, "Forcing Progression group to classic"));
    // An unregistered command makes Run return false, so the true above means the command was
    // found.
    EXPECT_FALSE(DebugConsole::Run("nope"));
}

TEST_F(NotificationsTest, LeavingSchedulesBothAndComingBackCancelsThem)
{
    MobileNotificationManager* manager = Build();
    Frame();
    // Start-up clears what is displayed and scheduled before it registers the channel.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"cancel_displayed", "cancel_scheduled", "cancel_all", "channel"}));
    const Notifications::NotificationChannel& channel = Service().Channels().back();
    EXPECT_EQ(channel.id, "game_chan");
    EXPECT_EQ(channel.importance, Notifications::Importance::High);
    EXPECT_EQ(channel.lockScreenVisibility, Notifications::LockScreenVisibility::Private);
    EXPECT_FALSE(channel.enableVibration || channel.canShowBadge || channel.enableLights || channel.canBypassDnd);
    // From here the journal holds only what the absence causes.
    Service().ClearJournal();

    // Pause and focus loss of one absence schedule once.
    const auto before = std::chrono::system_clock::now();
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    // Two signals, one pair of entries: the focus loss finds the manager already in the background
    // and adds nothing.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"schedule:offline_24", "schedule:offline_48"}));
    ASSERT_EQ(Service().Scheduled().size(), 2u);
    const auto& first = Service().Scheduled()[0];
    EXPECT_EQ(first.channel, "game_chan");
    EXPECT_EQ(first.notification.smallIcon, "icon_0");
    EXPECT_EQ(first.notification.title, "Title \"$(rm -rf ~)\"") << "texts are data, kept as they are";
    const auto delay = std::chrono::duration_cast<std::chrono::seconds>(first.notification.fireTime - before).count();
    // 90.5 * 60 = 5430 s. The tolerance covers the cast to whole seconds and the time that passes
    // between taking "before" and scheduling.
    EXPECT_NEAR(static_cast<double>(delay), 90.5 * 60.0, 2.0);
    EXPECT_TRUE(
        Logged(LogLevel::Info, "[MobileNotificationManager] Notification OFFLINE_24 scheduled in 01:30:30 minuts"));
    EXPECT_TRUE(manager->InBackground());

    Service().ClearJournal();
    // The signals return in the opposite order to the departure, and again only the first one
    // acts. The channel is not registered a second time.
    Application::NotifyFocus(true);
    Application::NotifyPause(false);
    EXPECT_EQ(Actions(), (std::vector<std::string>{"cancel_displayed", "cancel_scheduled", "cancel_all"}));
    EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(NotificationsTest, DisabledSchedulesNothingUnknownIdsWarnAndTheSourceIsReported)
{
    // Set before the manager is built, since it is the intent the application was opened with. It
    // is given in capitals and reported in lower case.
    Notifications::LocalNotifications::SetLaunchIntent("OFFLINE_24");
    MobileNotificationManager* manager = Build();
    // Disabling stops the scheduling only; the opening source is still reported below.
    manager->m_enabled = false;
    // 4.9 s and then 0.2 s more put the two checks on either side of the 5 s mark.
    Step(4.9f);
    EXPECT_TRUE(EventNames("engine", "notification_used").empty()) << "reported 5 s after start";
    Step(0.2f);
    const std::vector<RecordedEvent> events = Events("engine");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "notification_used");
    EXPECT_EQ(events.back().params, (AnalyticsSdk::EventParams{{"source", "offline_24"}}));
    EXPECT_TRUE(Logged(LogLevel::Info, "Notification source : offline_24"));

    Application::NotifyPause(true);
    EXPECT_TRUE(Service().Scheduled().empty());
    manager->m_enabled = true;
    // Removes the OFFLINE_48 entry, so the enabled manager is asked for an id it has no texts for.
    manager->m_notifications.pop_back();
    manager->ScheduleNotification(NotificationId::OFFLINE_48, 10.0f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[MobileNotificationManager] unknown notification id : OFFLINE_48"));
    // Takes back the pause, because TearDown restores only the focus.
    Application::NotifyPause(false);
}

TEST(NotificationTimeSpan, HoursMinutesSecondsAreFloored)
{
    EXPECT_EQ(MobileNotificationManager::ConvertMinutsToTimeSpan(90.5f), "01:30:30");
    EXPECT_EQ(MobileNotificationManager::ConvertMinutsToTimeSpan(1440.0f), "24:00:00");
    EXPECT_EQ(MobileNotificationManager::ConvertMinutsToTimeSpan(0.99f), "00:00:59");
}
