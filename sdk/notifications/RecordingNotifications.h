#pragma once
// The headless local-notification service: nothing is shown; every call is kept in a
// journal (memory, and one JSON object a line appended to <data dir>/notifications.jsonl
// while the real preference store is open)
// and the notifications scheduled and not cancelled are listed by Scheduled():
//
//   {"action":"channel","id":"game_chan","name":"GameChannel",...}
//   {"action":"schedule","identifier":3,"channel":"game_chan","title":"...","text":"...",
//    "smallIcon":"icon_0","fireTime":"2026-12-26T18:30:00Z","intentData":"offline_24"}
//   {"action":"cancel_displayed"} / {"action":"cancel_scheduled"} / {"action":"cancel_all"}
//
// The opening intent is the process's launch intent (LocalNotifications::SetLaunchIntent).
// Texts are written as JSON strings, never run anywhere.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/notifications/LocalNotifications.h"

namespace Notifications {
class RecordingNotifications : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.jsonl";

    struct Entry {
        std::string action;
        int identifier = 0;
        std::string channel;
        Notification notification;
    };

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllScheduledNotifications() override;
    void CancelAllNotifications() override;

    const std::vector<Entry>& Journal() const { return m_journal; }
    const std::vector<Entry>& Scheduled() const { return m_scheduled; }
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    void ClearJournal() { m_journal.clear(); }

    // The stand-in Current() answers when no front end installed its own.
    static RecordingNotifications& Default();

private:
    void Append(const std::string& jsonLine);
    void Record(Entry entry, const std::string& jsonLine);

    std::vector<Entry> m_journal;
    std::vector<Entry> m_scheduled;
    std::vector<NotificationChannel> m_channels;
    int m_nextIdentifier = 1;
    bool m_reportedWriteError = false;
};
} // namespace Notifications
