#pragma once
// Local notifications on a Linux desktop. A scheduled notification is a transient timer of
// the user's service manager (systemd-run --user --on-active=...), so it fires at its time
// whether the game is still running or not; the timer runs this executable in its
// notification mode (--show-notification ID --notification-title T --notification-body B
// --data-dir DIR), which shows it through the desktop's notification service (notify-send)
// with a "Play" action that starts the game as opened from that notification
// (--from-notification ID).
//
// Every program is started with posix_spawnp and its arguments as separate items, never
// through a shell; titles and bodies are arguments after "--" (no option can hide in them),
// and a notification id may only hold [a-z0-9_]. Cancelling stops the timers of this game
// (units "airport-security-notify-*"); a notification already on screen stays until the
// notification service closes it.
//
// Without a user service manager (no session bus) scheduling fails with a warning and the
// game goes on; the notification is then simply not shown. Kept free of SDL so a test can
// check the commands alone.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sdk/notifications/LocalNotifications.h"

class DesktopNotifications : public Notifications::LocalNotifications {
public:
    static constexpr const char* kUnitPrefix = "airport-security-notify-";

    // Runs a program (argv[0] looked up in PATH) and answers its exit status, -1 when it
    // could not start; `output` receives its standard output when not null.
    using Runner = std::function<int(const std::vector<std::string>& argv, std::string* output)>;

    DesktopNotifications(std::filesystem::path executable, std::filesystem::path dataDir, Runner runner = Run);

    void RegisterNotificationChannel(const Notifications::NotificationChannel& channel) override;
    int SendNotification(const Notifications::Notification& notification, const std::string& channelId) override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllScheduledNotifications() override;
    void CancelAllNotifications() override;

    // The command that schedules `notification` as unit `unit`, `seconds` from now; empty
    // when its intent data is not a plain id.
    std::vector<std::string> ScheduleCommand(const Notifications::Notification& notification, const std::string& unit,
                                             long long seconds) const;
    const std::vector<std::string>& Units() const { return m_units; }

    static int Run(const std::vector<std::string>& argv, std::string* output);
    // A plain id: [a-z0-9_], 1 to 64 characters.
    static bool IsPlainId(const std::string& id);
    // The notification service reads a body as simple markup: &, < and > are escaped.
    static std::string EscapeMarkup(const std::string& text);

private:
    std::filesystem::path m_executable;
    std::filesystem::path m_dataDir;
    Runner m_runner;
    std::vector<std::string> m_units;
    int m_nextIdentifier = 1;
    bool m_warned = false;
};

// The notification mode of the executable: shows one notification and, when the player
// picks its action, replaces this process with the game opened from it. Answers the exit
// status for main.
int ShowDesktopNotification(const std::filesystem::path& executable, const std::string& intentData,
                            const std::string& title, const std::string& body, const std::filesystem::path& dataDir,
                            const DesktopNotifications::Runner& runner = DesktopNotifications::Run);
