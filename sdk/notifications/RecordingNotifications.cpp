/*
 * Implements the base class's process-wide parts and the service that stands in when none is
 * installed. Each call first updates the channel or scheduled list where it concerns one, then
 * goes through Record(), which adds it to the journal in memory and passes the ready JSON line to
 * Append() for the file. The scheduled list is separate from the journal, so trimming or clearing
 * the journal leaves it intact.
 */
#include "sdk/notifications/RecordingNotifications.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Notifications {
namespace {
// Not owned: an installed service must outlive its use here or be taken out with
// SetCurrent(nullptr) first.
LocalNotifications* g_current = nullptr;
std::string g_launchIntent;

nlohmann::json NotificationJson(const Notification& n)
{
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"fireTime", UtcText(n.fireTime)},
            {"intentData", n.intentData}};
}
} // namespace

LocalNotifications* LocalNotifications::Current() { return g_current ? g_current : &RecordingNotifications::Default(); }
void LocalNotifications::SetCurrent(LocalNotifications* service) { g_current = service; }
void LocalNotifications::SetLaunchIntent(const std::string& intentData) { g_launchIntent = intentData; }

std::optional<NotificationIntent> LocalNotifications::GetLastNotificationIntent()
{
    if (g_launchIntent.empty())
        return std::nullopt;
    // Only the intent data is known from the launch; id stays 0 and the channel empty.
    NotificationIntent intent;
    intent.notification.intentData = g_launchIntent;
    return intent;
}

RecordingNotifications& RecordingNotifications::Default()
{
    static RecordingNotifications service;
    return service;
}

void RecordingNotifications::Append(const std::string& jsonLine)
{
    // Beside the preference store; a run without one (unit tests) keeps the journal in
    // memory and writes nothing to the player's data folder.
    if (PlayerPrefs::UsesFallbackStore())
        return;
    const std::filesystem::path dir = Application::persistentDataPath();
    std::error_code ec;
    // The error_code overload reports a folder that cannot be made without throwing; the failure
    // then shows up in the stream test below.
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / kFileName, std::ios::app);
    out << jsonLine << '\n';
    // Pushes buffered text out now, so that a failed write is already visible in the stream state.
    out.flush();
    // The flag limits the log to one error per service object, though later calls still try the
    // file again.
    if (!out && !m_reportedWriteError) {
        m_reportedWriteError = true;
        Log::Error("[Notifications] cannot write " + (dir / kFileName).string() + "; the journal stays in memory");
    }
}

void RecordingNotifications::Record(Entry entry, const std::string& jsonLine)
{
    m_journal.push_back(std::move(entry));
    if (m_journal.size() > 4096)
        m_journal.erase(m_journal.begin());
    Append(jsonLine);
}

void RecordingNotifications::RegisterNotificationChannel(const NotificationChannel& channel)
{
    bool replaced = false;
    for (NotificationChannel& c : m_channels)
        if (c.id == channel.id) {
            c = channel;
            replaced = true;
        }
    if (!replaced)
        m_channels.push_back(channel);
    const nlohmann::json line = {{"action", "channel"},
                                 {"id", channel.id},
                                 {"name", channel.name},
                                 {"description", channel.description},
                                 {"importance", EnumName(channel.importance)},
                                 {"canBypassDnd", channel.canBypassDnd},
                                 {"canShowBadge", channel.canShowBadge},
                                 {"enableLights", channel.enableLights},
                                 {"enableVibration", channel.enableVibration},
                                 {"lockScreenVisibility", EnumName(channel.lockScreenVisibility)}};
    // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8,
    // where the default one would throw.
    Record({"channel", 0, channel.id, {}}, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

int RecordingNotifications::SendNotification(const Notification& notification, const std::string& channelId)
{
    // Identifiers start at 1 and are not reused after a cancel.
    const int identifier = m_nextIdentifier++;
    Entry entry{"schedule", identifier, channelId, notification};
    // Stays listed until the scheduled or all notifications are cancelled; passing its fire time
    // removes nothing.
    m_scheduled.push_back(entry);
    nlohmann::json line = NotificationJson(notification);
    line["action"] = "schedule";
    line["identifier"] = identifier;
    line["channel"] = channelId;
    Record(std::move(entry), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return identifier;
}

void RecordingNotifications::CancelAllDisplayedNotifications()
{
    // Only journaled: nothing is displayed here, and the scheduled list stays as it is.
    Record({"cancel_displayed", 0, {}, {}}, R"({"action":"cancel_displayed"})");
}

void RecordingNotifications::CancelAllScheduledNotifications()
{
    m_scheduled.clear();
    Record({"cancel_scheduled", 0, {}, {}}, R"({"action":"cancel_scheduled"})");
}

void RecordingNotifications::CancelAllNotifications()
{
    m_scheduled.clear();
    Record({"cancel_all", 0, {}, {}}, R"({"action":"cancel_all"})");
}
} // namespace Notifications
