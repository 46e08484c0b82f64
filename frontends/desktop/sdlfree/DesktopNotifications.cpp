/*
 * Shows notifications later, even if the game has exited, by handing them to the user's systemd as
 * one-shot timers. SendNotification builds a systemd-run command that starts this executable again
 * with the id and texts, and remembers the unit's name so that it can be cancelled.
 * ShowDesktopNotification takes those values, shows them through notify-send and turns into the
 * game when the player picks Play. Commands go through a runner as argument lists, so no shell
 * interprets the texts.
 */
#include "frontends/desktop/sdlfree/DesktopNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"

// Passed on to child processes, so they see the same user session as this one.
extern char** environ;

namespace {
// The pointers borrow from `argv`, which must outlive them unchanged. The closing null marks the
// end of the list for the spawn call.
std::vector<char*> Pointers(const std::vector<std::string>& argv)
{
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}
} // namespace

// Runs a program found through PATH and waits for it. Returns its exit status, or -1 when it could
// not be started or did not exit normally. With `output` set, the child's standard output is
// appended there; otherwise it goes where ours goes.
int DesktopNotifications::Run(const std::vector<std::string>& argv, std::string* output)
{
    if (argv.empty())
        return -1;
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe(pipeFds) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return -1;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    }
    std::vector<char*> args = Pointers(argv);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end: while it is open, the read loop below would never see
    // the end of the output.
    if (output)
        close(pipeFds[1]);
    if (rc != 0) {
        if (output)
            close(pipeFds[0]);
        return -1;
    }
    // Read to the end before waiting: a child that fills the pipe blocks until someone reads, and
    // waiting first would hang both.
    if (output) {
        char buffer[256];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            output->append(buffer, static_cast<std::size_t>(n));
        }
        close(pipeFds[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Accepts 1 to 64 lower-case letters, digits and underscores. The id becomes part of a unit name
// and an argument of its own, so it must neither hold special characters nor begin with a dash
// like an option.
bool DesktopNotifications::IsPlainId(const std::string& id)
{
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Keeps text from being read as markup in a notification's body. It goes over the input once, so
// the ampersands it writes are not escaped again.
std::string DesktopNotifications::EscapeMarkup(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path executable, std::filesystem::path dataDir,
                                           Runner runner)
    : m_executable(std::move(executable)), m_dataDir(std::move(dataDir)), m_runner(std::move(runner))
{}

void DesktopNotifications::RegisterNotificationChannel(const Notifications::NotificationChannel& channel)
{
    // The desktop's notification service has no channels: the game's name stands for it.
    Log::Info("[Notifications] channel " + channel.id + " (" + channel.name + ")");
}

// An empty result means the id was refused. Times already past become one second. AccuracySec is
// given because systemd may otherwise delay a timer by up to a minute, and "--" ends systemd-run's
// own options, so what follows belongs to the started program.
std::vector<std::string> DesktopNotifications::ScheduleCommand(const Notifications::Notification& notification,
                                                               const std::string& unit, long long seconds) const
{
    if (!IsPlainId(notification.intentData))
        return {};
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unit,
            "--on-active=" + std::to_string(std::max(1LL, seconds)) + "s",
            "--timer-property=AccuracySec=1s",
            "--",
            m_executable.string(),
            "--show-notification",
            notification.intentData,
            "--notification-title",
            notification.title,
            "--notification-body",
            notification.text,
            "--data-dir",
            m_dataDir.string()};
}

int DesktopNotifications::SendNotification(const Notifications::Notification& notification,
                                           const std::string& /*channelId*/)
{
    // Used up even when scheduling fails, so the caller gets a fresh number either way.
    const int identifier = m_nextIdentifier++;
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(notification.fireTime - std::chrono::system_clock::now())
            .count();
    // The process id separates launches and the identifier separates notifications within one:
    // "daily" from process 4242 with identifier 3 ends in daily-4242-3.
    const std::string unit =
        kUnitPrefix + notification.intentData + "-" + std::to_string(::getpid()) + "-" + std::to_string(identifier);
    const std::vector<std::string> command = ScheduleCommand(notification, unit, seconds);
    if (command.empty()) {
        Log::Warning("[Notifications] not scheduling a notification whose id is not a plain id");
        return identifier;
    }
    const int status = m_runner(command, nullptr);
    if (status != 0) {
        // Warned about once per object, as a missing service manager would fail every time.
        if (!m_warned)
            Log::Warning("[Notifications] cannot schedule with the user's service manager (systemd-run answered " +
                         std::to_string(status) + "); notifications are not shown on this desktop");
        m_warned = true;
        return identifier;
    }
    // Only units that systemd-run accepted are remembered.
    m_units.push_back(unit);
    Log::Info("[Notifications] " + notification.intentData + " scheduled in " + std::to_string(seconds) + " s (" +
              unit + ")");
    return identifier;
}

void DesktopNotifications::CancelAllDisplayedNotifications()
{
    // notify-send cannot take a notification back; the notification service closes it.
}

void DesktopNotifications::CancelAllScheduledNotifications()
{
    // The timers of this launch by name, and those of earlier launches by pattern.
    std::vector<std::string> command = {"systemctl", "--user", "--quiet", "stop"};
    // systemd-run names the timer after the unit, with this suffix.
    for (const std::string& unit : m_units)
        command.push_back(unit + ".timer");
    // systemctl expands the pattern itself, so it works without a shell.
    command.push_back(std::string(kUnitPrefix) + "*.timer");
    const int status = m_runner(command, nullptr);
    // With nothing scheduled by this launch, a failure is not worth a warning.
    if (status != 0 && !m_units.empty())
        Log::Warning("[Notifications] systemctl could not stop the scheduled notifications (" + std::to_string(status) +
                     ")");
    m_units.clear();
}

void DesktopNotifications::CancelAllNotifications()
{
    // Runs no command while this launch has nothing on record; timers of earlier launches are then
    // left alone.
    if (!m_units.empty())
        CancelAllScheduledNotifications();
}

// Returns 2 for a refused id, 1 when nothing could be shown or the game did not start, and 0
// otherwise. When Play is chosen and the start succeeds, it does not return.
int ShowDesktopNotification(const std::filesystem::path& executable, const std::string& intentData,
                            const std::string& title, const std::string& body, const std::filesystem::path& dataDir,
                            const DesktopNotifications::Runner& runner)
{
    if (!DesktopNotifications::IsPlainId(intentData))
        return 2;
    std::string chosen;
    // With these options notify-send stays until the notification is closed and prints the chosen
    // action's name, "open", which the runner collects. Only the body is escaped, as the title is
    // plain text.
    const std::vector<std::string> withAction = {"notify-send",
                                                 "--app-name=Airport Security",
                                                 "--icon=applications-games",
                                                 "--action=open=Play",
                                                 "--wait",
                                                 "--",
                                                 title,
                                                 DesktopNotifications::EscapeMarkup(body)};
    int status = runner(withAction, &chosen);
    if (status != 0) {
        // An older notify-send without actions: the notification alone.
        status = runner({"notify-send", "--app-name=Airport Security", "--icon=applications-games", "--", title,
                         DesktopNotifications::EscapeMarkup(body)},
                        nullptr);
        return status == 0 ? 0 : 1;
    }
    // The printed name ends in a line break, which would spoil the comparison.
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r' || chosen.back() == ' '))
        chosen.pop_back();
    if (chosen != "open")
        return 0;
    const std::vector<std::string> game = {executable.string(), "--from-notification", intentData, "--data-dir",
                                           dataDir.string()};
    std::vector<char*> args;
    args.reserve(game.size() + 1);
    for (const std::string& a : game)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Replaces this process with the game. Unlike the spawn in Run, it does not search PATH, so
    // `executable` has to be a usable path.
    execv(args[0], args.data());
    return 1; // execv returns only on failure
}
