#pragma once
// The local-notification service as the game's notification manager sees it: register a
// channel, read the intent of the notification that opened the app (none for a normal
// start), send a notification on a channel (answers its identifier), and cancel all
// displayed, all scheduled, or all notifications.
//
// Process-wide: LocalNotifications::Current() is the service a front end installed
// (SetCurrent), otherwise the RecordingNotifications stand-in. Main thread only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/WallClock.h"

namespace Notifications {
#define IMPORTANCE_LIST(X)                                                                                             \
    X(None, 0)                                                                                                         \
    X(Low, 1)                                                                                                          \
    X(Default, 2)                                                                                                      \
    X(High, 3)
enum class Importance { IMPORTANCE_LIST(ENUM_MEMBER) };
#define LOCK_SCREEN_VISIBILITY_LIST(X)                                                                                 \
    X(Public, 0)                                                                                                       \
    X(Private, 1)                                                                                                      \
    X(Secret, 2)
enum class LockScreenVisibility { LOCK_SCREEN_VISIBILITY_LIST(ENUM_MEMBER) };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<std::int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::chrono::system_clock::time_point fireTime;
    std::string intentData;
};

struct NotificationIntent {
    int id = 0;
    std::string channel;
    Notification notification;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // The launch intent (SetLaunchIntent) unless a service knows better.
    virtual std::optional<NotificationIntent> GetLastNotificationIntent();
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllNotifications() = 0;

    static LocalNotifications* Current();
    // A front end's own service (not owned); nullptr goes back to the stand-in.
    static void SetCurrent(LocalNotifications* service);
    // Intent data of the notification this process was opened from (the launch option
    // "--from-notification"); empty: a normal start. It stays for the process, as a relaunch
    // from the recent apps gives the same intent again.
    static void SetLaunchIntent(const std::string& intentData);
};

// "2026-12-26T18:30:00Z"
using WallClock::UtcText;
} // namespace Notifications

NAMED_ENUM(Notifications::Importance, IMPORTANCE_LIST);
#undef IMPORTANCE_LIST
NAMED_ENUM(Notifications::LockScreenVisibility, LOCK_SCREEN_VISIBILITY_LIST);
#undef LOCK_SCREEN_VISIBILITY_LIST
