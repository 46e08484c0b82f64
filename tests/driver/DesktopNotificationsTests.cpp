// The desktop's local notifications: the commands that schedule them with the user's
// service manager and show them through the notification service, with the texts as plain
// arguments, and ids that cannot smuggle anything in. (The file has no SDL; the tests give
// it a runner that records instead of starting programs.)
#include <gtest/gtest.h>

#include "frontends/desktop/sdlfree/DesktopNotifications.h"

namespace {
// Checks the commands built to schedule, cancel and show notifications by handing the code a
// runner that only records them, and at the end tries the real runner on harmless programs. The
// recorder answers every command with the same preset status and output, which is how a test plays
// a failing service manager or a user's reply. Its runner captures the recorder's address, so the
// recorder has to outlive the service and stay where it is; the tests declare it first.
struct Recorder {
    std::vector<std::vector<std::string>> commands;
    int status = 0;
    std::string output;
    DesktopNotifications::Runner Runner()
    {
        return [this](const std::vector<std::string>& argv, std::string* out) {
            commands.push_back(argv);
            if (out)
                *out = output;
            return status;
        };
    }
};

// Title and text are full of shell and markup characters, so any quoting, splitting or expansion
// on the way would show in the recorded arguments. The id travels as intentData.
Notifications::Notification Sample(const std::string& id, int minutes)
{
    Notifications::Notification n;
    n.title = "Passengers \"$(whoami)\" `id`";
    n.text = "Come back; rm -rf ~ <b>now</b> & later";
    n.smallIcon = "icon_0";
    n.fireTime = std::chrono::system_clock::now() + std::chrono::minutes(minutes);
    n.intentData = id;
    return n;
}
} // namespace

TEST(DesktopNotifications, ScheduledAsAUserTimerWithTheTextsAsArguments)
{
    Recorder recorder;
    DesktopNotifications service("/opt/game/airport-security", "/home/p/.local/share/airport-security",
                                 recorder.Runner());
    service.SendNotification(Sample("offline_24", 1440), "game_chan");
    ASSERT_EQ(recorder.commands.size(), 1u);
    const std::vector<std::string> c = recorder.commands[0];
    ASSERT_GE(c.size(), 17u);
    EXPECT_EQ(c[0], "systemd-run");
    EXPECT_EQ(c[1], "--user");
    // Only the start of the unit name is fixed; what follows the id is left open.
    EXPECT_EQ(c[4].rfind("--unit=airport-security-notify-offline_24-", 0), 0u) << c[4];
    const long long seconds = std::stoll(c[5].substr(std::string("--on-active=").size()));
    // 1440 minutes are 86400 seconds; the 2 second tolerance covers the time since Sample read the
    // clock and any rounding.
    EXPECT_NEAR(static_cast<double>(seconds), 1440.0 * 60.0, 2.0);
    const auto dash = std::find(c.begin(), c.end(), "--");
    ASSERT_NE(dash, c.end());
    // Everything after "--" is the game's own command line, compared whole so that each text is
    // proved to be one unchanged argument.
    EXPECT_EQ(std::vector<std::string>(dash + 1, c.end()),
              (std::vector<std::string>{"/opt/game/airport-security", "--show-notification", "offline_24",
                                        "--notification-title", "Passengers \"$(whoami)\" `id`", "--notification-body",
                                        "Come back; rm -rf ~ <b>now</b> & later", "--data-dir",
                                        "/home/p/.local/share/airport-security"}));
    EXPECT_EQ(service.Units().size(), 1u);

    service.CancelAllScheduledNotifications();
    ASSERT_EQ(recorder.commands.size(), 2u);
    const std::vector<std::string> stop = recorder.commands[1];
    EXPECT_EQ(std::vector<std::string>(stop.begin(), stop.begin() + 4),
              (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop"}));
    EXPECT_EQ(stop[4], c[4].substr(std::string("--unit=").size()) + ".timer");
    // Besides the unit scheduled here, the closing pattern also matches timers that this object
    // does not list.
    EXPECT_EQ(stop.back(), "airport-security-notify-*.timer");
    EXPECT_TRUE(service.Units().empty());
}

TEST(DesktopNotifications, IdsThatAreNotPlainAndAMissingServiceManagerScheduleNothing)
{
    Recorder recorder;
    DesktopNotifications service("/g", "/d", recorder.Runner());
    // A leading dash, a space, capitals, a slash and an empty id: each is refused before the
    // runner is called.
    for (const char* id : {"--help", "offline 24", "OFFLINE_24", "a/b", ""})
        service.SendNotification(Sample(id, 10), "game_chan");
    EXPECT_TRUE(recorder.commands.empty());

    // The command is tried once, but its failure keeps the unit out of the list.
    recorder.status = 1; // no user bus
    service.SendNotification(Sample("offline_48", 10), "game_chan");
    EXPECT_EQ(recorder.commands.size(), 1u);
    EXPECT_TRUE(service.Units().empty());
}

TEST(DesktopNotifications, ShownWithAnActionAndTheBodyMarkupEscaped)
{
    Recorder recorder;
    // notify-send prints the name of the chosen action; this reply is not "open", so no second
    // command may follow.
    recorder.output = "dismissed\n";
    EXPECT_EQ(ShowDesktopNotification("/g", "offline_24", "Title", "a <b> & c", "/d", recorder.Runner()), 0);
    ASSERT_EQ(recorder.commands.size(), 1u);
    const std::vector<std::string> c = recorder.commands[0];
    EXPECT_EQ(c[0], "notify-send");
    EXPECT_NE(std::find(c.begin(), c.end(), "--action=open=Play"), c.end());
    // After "--" a title that begins with a dash is still read as text.
    EXPECT_EQ(c[c.size() - 3], "--");
    EXPECT_EQ(c[c.size() - 2], "Title");
    // The ampersand has to be escaped before the angle brackets, or "&lt;" would become
    // "&amp;lt;".
    EXPECT_EQ(c.back(), "a &lt;b&gt; &amp; c");

    // A refused id gives 2 and runs nothing, so the count stays at 1.
    EXPECT_EQ(ShowDesktopNotification("/g", "--evil", "T", "B", "/d", recorder.Runner()), 2);
    EXPECT_EQ(recorder.commands.size(), 1u);
}

TEST(DesktopNotifications, TheRunnerStartsProgramsWithoutAShell)
{
    std::string out;
    EXPECT_EQ(DesktopNotifications::Run({"echo", "a;b $(whoami) `id`"}, &out), 0);
    // A shell would have split at the semicolon and expanded the rest; echo returns the single
    // argument as it was.
    EXPECT_EQ(out, "a;b $(whoami) `id`\n");
    EXPECT_EQ(DesktopNotifications::Run({"false"}, nullptr), 1);
    // A program that cannot be started gives -1, apart from the exit status 1 that "false" passes
    // through.
    EXPECT_EQ(DesktopNotifications::Run({"/nonexistent/program"}, nullptr), -1);
}
