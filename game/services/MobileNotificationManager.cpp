/*
 * Schedules local notifications when the player leaves the game, cancels them on return, and
 * reports to analytics which notification opened the game. Start reads the launch intent, clears
 * old notifications, registers the channel and only then listens for focus changes. Pause and
 * focus callbacks both lead to GoToBackground and ComeBack, which share m_inBackground. The
 * lower-case id stored as intent data when scheduling is what CheckFromNotification reads back
 * after a launch.
 */
#include "game/services/MobileNotificationManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/meta/TranslationManager.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/notifications/LocalNotifications.h"

namespace {
std::string Lower(std::string text)
{
    // Changes ASCII letters only and ignores the locale, so an id gives the same text on every
    // device and the bytes of other characters stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
} // namespace

MobileNotificationManager::MobileNotificationManager()
{
    RegisterInvocable("TrackOpenFromNotification", [this] { TrackOpenFromNotification(); });
}

void MobileNotificationManager::Start()
{
    // Comes before the cleaning, so the launch source is captured before any notification is
    // cancelled.
    CheckFromNotification();
    CleanNotifications();
    Notifications::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "GameChannel";
    channel.description = "Game Standard Channel";
    channel.importance = Notifications::Importance::High;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern = {};
    channel.lockScreenVisibility = Notifications::LockScreenVisibility::Private;
    // Android 8 and later do not show a notification whose channel does not exist, so this must
    // happen before anything is scheduled on kChannelId.
    Notifications::LocalNotifications::Current()->RegisterNotificationChannel(channel);
    Invoke("TrackOpenFromNotification", 5.0f);
    Application::focusChanged().Subscribe(this, &MobileNotificationManager::OnFocusChanged);
    m_focusSubscribed = true;
}

void MobileNotificationManager::OnDestroy()
{
    // The focus event lies outside this component, so a handler left behind would be called on a
    // destroyed object. The flag covers a component destroyed before its Start ran.
    if (m_focusSubscribed)
        Application::focusChanged().Unsubscribe(this, &MobileNotificationManager::OnFocusChanged);
}

void MobileNotificationManager::CheckFromNotification()
{
    // Stays "none" when no notification opened the game, so the analytics event always has a
    // source.
    m_notificationSource = "none";
    if (const auto intent = Notifications::LocalNotifications::Current()->GetLastNotificationIntent())
        m_notificationSource = Lower(intent->notification.intentData);
    Log::Info("Notification source : " + m_notificationSource);
}

// Pause and focus loss both mean the player left (a phone reports both, a desktop window
// may only lose focus); the notifications are scheduled once per absence.
void MobileNotificationManager::OnApplicationPause(bool paused)
{
    if (paused)
        GoToBackground();
    else
        ComeBack();
}

void MobileNotificationManager::OnFocusChanged(bool focused)
{
    if (focused)
        ComeBack();
    else
        GoToBackground();
}

void MobileNotificationManager::GoToBackground()
{
    // When a pause and a focus loss both arrive, the second ends here; without this check every
    // notification would be scheduled twice.
    if (m_inBackground)
        return;
    m_inBackground = true;
    ScheduleNotifications();
}

void MobileNotificationManager::ComeBack()
{
    // A focus gain that follows no absence, such as one at launch, cancels nothing.
    if (!m_inBackground)
        return;
    m_inBackground = false;
    CleanNotifications();
}

void MobileNotificationManager::ScheduleNotifications()
{
    for (const NotificationConfig& config : m_notifications)
        if (config.autoSchedule)
            ScheduleNotification(config.id, config.scheduleTimeInMinuts);
}

void MobileNotificationManager::ScheduleNotification(NotificationId id, float minutes)
{
    // Blocks scheduling only; CleanNotifications still runs while notifications are disabled.
    if (!m_enabled)
        return;
    const NotificationConfig* config = GetNotificationById(id);
    if (!config) {
        Log::Warning("[MobileNotificationManager] unknown notification id : " + EnumName(id));
        return;
    }
    Notifications::Notification notification;
    notification.title = GetTitle(*config);
    notification.text = GetBody(*config);
    notification.smallIcon = kSmallIcon;
    // Going through seconds as a double keeps fractions of a minute: 1.5 minutes becomes 90 s from
    // now. Zero or a negative value gives a time that is not in the future.
    notification.fireTime =
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               std::chrono::duration<double>(static_cast<double>(minutes) * 60.0));
    notification.intentData = Lower(EnumName(id));
    const int identifier = Notifications::LocalNotifications::Current()->SendNotification(notification, kChannelId);
    Log::Info("IDENTIFIER ASSIGNED : " + std::to_string(identifier));
    Log::Info("[MobileNotificationManager] Notification " + EnumName(id) + " scheduled in " +
              ConvertMinutsToTimeSpan(minutes) + " minuts");
}

void MobileNotificationManager::CleanNotifications()
{
    Log::Info("[MobileNotificationManager] Cleaning notifications");
    Notifications::LocalNotifications* service = Notifications::LocalNotifications::Current();
    service->CancelAllDisplayedNotifications();
    service->CancelAllScheduledNotifications();
    service->CancelAllNotifications();
}

const NotificationConfig* MobileNotificationManager::GetNotificationById(NotificationId id) const
{
    // The first match wins, so ids need to be unique in the list. The returned pointer refers into
    // m_notifications and is valid only while that list is unchanged.
    for (const NotificationConfig& config : m_notifications)
        if (config.id == id)
            return &config;
    return nullptr;
}

std::string MobileNotificationManager::GetTitle(const NotificationConfig& config) const
{
    // With translatedIds set, the title is a lookup key; if there is no translation manager, the
    // key itself is shown.
    TranslationManager* translation = config.translatedIds ? TranslationManager::Instance() : nullptr;
    return translation ? translation->GetText(config.title) : config.title;
}

std::string MobileNotificationManager::GetBody(const NotificationConfig& config) const
{
    TranslationManager* translation = config.translatedIds ? TranslationManager::Instance() : nullptr;
    return translation ? translation->GetText(config.body) : config.body;
}

void MobileNotificationManager::TrackOpenFromNotification()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        AnalyticsParams params{{"source", m_notificationSource}};
        analytics->LogCustomEvent("notification_used", false, &params);
    }
}

// Splits minutes into hours, minutes and seconds, rounding down at each step: 90.5 gives 1 hour,
// 30 minutes and 0.5 * 60 = 30 seconds, so "01:30:30". Negative input reads "00:00:00". Hours are
// not wrapped into days, so 6000 gives "100:00:00".
std::string MobileNotificationManager::ConvertMinutsToTimeSpan(float minutes)
{
    const double total = minutes < 0.0f ? 0.0 : static_cast<double>(minutes);
    const double hours = std::floor(total / 60.0);
    const double rest = total - hours * 60.0;
    const double wholeMinutes = std::floor(rest);
    const double seconds = std::floor((rest - wholeMinutes) * 60.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f:%02.0f", hours, wholeMinutes, seconds);
    return buffer;
}
