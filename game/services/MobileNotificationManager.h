#pragma once
// The game's come-back notifications. When the app goes to the background (paused, or its
// window losing focus on the desktop) every configured notification with autoSchedule is
// sent on the channel "game_chan" to fire scheduleTimeInMinuts later; when it comes back
// they are all cancelled. So a notification fires only if the player stays away for its
// whole delay after the last time the app was left.
//
// At start: the opening notification's intent data, in lower case, or "none", becomes the
// source ("Notification source : " ...), every notification is cancelled, the channel is
// registered, and 5 s later "notification_used" {source} goes to analytics (delayed call
// "TrackOpenFromNotification").
//
// Texts: with translatedIds the title and body are translation ids (TranslationManager);
// otherwise they are shown as they stand. They are handed to the notification service as
// data; no service runs them through a shell.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/core/SingletonMB.h"

#define NOTIFICATION_ID_LIST(X)                                                                                        \
    X(OFFLINE_24, 0)                                                                                                   \
    X(OFFLINE_48, 1)
enum class NotificationId { NOTIFICATION_ID_LIST(ENUM_MEMBER) };

NAMED_ENUM(NotificationId, NOTIFICATION_ID_LIST);
#undef NOTIFICATION_ID_LIST

struct NotificationConfig {
    NotificationId id = NotificationId::OFFLINE_24;
    bool translatedIds = false;
    std::string title;
    std::string body;
    bool autoSchedule = true;
    float scheduleTimeInMinuts = 60.0f;
};

class MobileNotificationManager : public SingletonMB<MobileNotificationManager> {
public:
    static constexpr const char* kChannelId = "game_chan";
    static constexpr const char* kSmallIcon = "icon_0";

    MobileNotificationManager();

    // --- set on the scene object ------------------------------------------------------
    bool m_enabled = true;
    std::vector<NotificationConfig> m_notifications;

    // --- engine hooks -------------------------------------------------------------------
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void ScheduleNotifications();
    void ScheduleNotification(NotificationId id, float minutes);
    void CleanNotifications();
    const NotificationConfig* GetNotificationById(NotificationId id) const;
    std::string GetTitle(const NotificationConfig& config) const;
    std::string GetBody(const NotificationConfig& config) const;
    void TrackOpenFromNotification();

    // "hh:mm:ss" of a delay in minutes: whole hours, whole minutes, then the seconds of the
    // fraction left, each floored (90.5 -> "01:30:30").
    static std::string ConvertMinutsToTimeSpan(float minutes);

    const std::string& NotificationSource() const { return m_notificationSource; }
    bool InBackground() const { return m_inBackground; }

private:
    void CheckFromNotification();
    void OnFocusChanged(bool focused);
    void GoToBackground();
    void ComeBack();

    std::string m_notificationSource;
    bool m_inBackground = false;
    bool m_focusSubscribed = false;
};
