// Driver commands and state fields of the toolkit's remote config, the A/B group, the debug
// console, the application's pause and focus, and the local notifications: `remote ...`,
// `console`, `app ...`, `notifications`, and `abTest` in `state`.
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "game/driver/DriverHooks.h"
#include "game/services/ABTestManager.h"
#include "game/services/MobileNotificationManager.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/abtesting/ABTestingHelper.h"
#include "game/toolkit/cmp/CMPManager.h"
#include "game/toolkit/cmp/PopUpCMP.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "sdk/console/DebugConsole.h"
#include "sdk/notifications/RecordingNotifications.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Looks the service up anew on each call, so no reference outlives a command. A failed cast covers
// both no current service and one of another type, hence the double wording of the error.
RemoteConfig::LocalRemoteConfig& Remote()
{
    auto* remote = dynamic_cast<RemoteConfig::LocalRemoteConfig*>(RemoteConfig::RemoteConfigSdk::Current());
    if (!remote)
        throw DriverError("no game is running, or its remote config is not the local one");
    return *remote;
}

// The keys depend on the action: "schedule" carries the whole notification, "channel" only the
// channel, and any other action just its name. Readers should test "action" before expecting
// further keys.
json NotificationJson(const Notifications::RecordingNotifications::Entry& e)
{
    json out = {{"action", e.action}};
    if (e.action == "schedule") {
        out["identifier"] = e.identifier;
        out["channel"] = e.channel;
        out["title"] = e.notification.title;
        out["text"] = e.notification.text;
        out["smallIcon"] = e.notification.smallIcon;
        out["fireTime"] = Notifications::UtcText(e.notification.fireTime);
        out["intentData"] = e.notification.intentData;
    } else if (e.action == "channel") {
        out["channel"] = e.channel;
    }
    return out;
}

// The subcommand text is fetched first and the service second, so without a local service even an
// unknown subcommand gets the service error.
void RemoteCommand(const Args& args, json& reply)
{
    const std::string& sub = Arg(args, 0, "remote subcommand (set, unset, latency, outcome, status)");
    RemoteConfig::LocalRemoteConfig& remote = Remote();
    // A reference into the service, not a copy: the assignments below change the settings it works
    // with. Each branch validates its input before assigning, so a refused command leaves them as
    // they were.
    RemoteConfig::RemoteConfigSettings& s = remote.Settings();
    if (sub == "set") {
        const std::string& key = Arg(args, 1, "remote key");
        // Must come before args[2] is read. A key without a value is an error, so `set` cannot be
        // used to remove a key; that is what `unset` does.
        if (args.size() < 3)
            throw DriverError("missing value (the rest of the line)");
        // Joins the remaining words with single spaces, so a value may hold several words. `remote
        // set title Hello big world` starts with "Hello" and ends as "Hello big world".
        std::string value = args[2];
        for (std::size_t i = 3; i < args.size(); ++i)
            value += " " + args[i];
        // Replaces the value if the key already exists. The value is kept as text, whatever it
        // looks like.
        s.values[key] = value;
        reply["key"] = key;
        reply["value"] = value;
    } else if (sub == "unset") {
        const std::string& key = Arg(args, 1, "remote key");
        // erase returns the number of entries removed, so an unknown key is not an error and
        // reports false.
        reply["existed"] = s.values.erase(key) > 0;
    } else if (sub == "latency") {
        const float seconds = ArgFloat(args, 1, "latency in seconds");
        // Zero is accepted, for a fetch without added delay; a negative number is refused before
        // it reaches the settings.
        if (seconds < 0.0f)
            throw DriverError("latency must be 0 seconds or more");
        s.fetchLatency = seconds;
        reply["latency"] = seconds;
    } else if (sub == "outcome") {
        const std::string& name = Arg(args, 1, "outcome (success, failure, throttled or never)");
        // The name must match an enumerator's name as EnumFromName knows it; otherwise the result
        // is empty and the previous outcome stays.
        const auto outcome = EnumFromName<RemoteConfig::FetchOutcome>(name);
        if (!outcome)
            throw DriverError("unknown outcome '" + name + "', expected success, failure, throttled or never");
        s.fetchOutcome = *outcome;
        reply["outcome"] = name;
    } else if (sub == "status") {
        // The server values, the active ones and the defaults are listed apart, so a value changed
        // with `set` can be compared with what the game has active at that moment.
        const RemoteConfig::ConfigInfo info = remote.Info();
        reply["server"] = s.values;
        reply["active"] = remote.Active();
        reply["defaults"] = remote.Defaults();
        reply["latency"] = s.fetchLatency;
        reply["outcome"] = EnumName(s.fetchOutcome);
        reply["fetches"] = remote.Fetches();
        reply["lastFetchStatus"] = EnumName(info.lastFetchStatus);
    } else {
        throw DriverError("unknown remote subcommand '" + sub + "', expected set, unset, latency, outcome or status");
    }
}

// Keeps a choice never made apart from a stored one: a missing key gives null, while a stored 0
// gives 0. HasKey is needed because GetInt alone could not show the difference.
json Stored(const char* key) { return PlayerPrefs::HasKey(key) ? json(PlayerPrefs::GetInt(key)) : json(nullptr); }

// Combines two sources. The choices come straight from PlayerPrefs and need no toolkit; the rest
// comes from live objects and falls back to false or null when the toolkit, its consent manager or
// the popup is absent.
json ConsentStatus()
{
    using QuorvelGames::CMP::CMPManager;
    QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance();
    auto* cmp = toolkit ? dynamic_cast<CMPManager*>(toolkit->ConsentManager()) : nullptr;
    json status = {{"publishing", Stored(CMPManager::m_publishingKey)},
                   {"analytics", Stored(CMPManager::m_analyticsKey)},
                   {"applicable", cmp && cmp->IsApplicable()},
                   {"displayed", toolkit && toolkit->IsConsentDisplayed()},
                   {"panel", nullptr},
                   {"ageConsent", nullptr}};
    // The age answer is given as soon as a popup exists, but the panel name only while it is
    // displayed. The IsDisplayed test also guards currentPanel, which is dereferenced without a
    // null check of its own.
    if (QuorvelGames::CMP::UI::PopUpCMP* popup = cmp ? cmp->Popup() : nullptr) {
        status["ageConsent"] = popup->AgeConsent;
        if (popup->IsDisplayed())
            status["panel"] = popup->currentPanel->name();
    }
    return status;
}

void ConsentCommand(const Args& args, json& reply)
{
    // A bare `consent` means status. The text is held by value because it comes either from a
    // literal or from the arguments.
    const std::string sub = args.empty() ? "status" : args[0];
    if (args.size() > 1)
        throw DriverError("consent takes at most one subcommand");
    // Required for every subcommand, status included, although ConsentStatus could answer without
    // it.
    QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance();
    if (!toolkit)
        throw DriverError("the scene has no QuorvelToolkit");
    if (sub == "ask") {
        // The toolkit can exist before its consent manager does, so a request made too early is
        // reported as an error instead of being passed on.
        if (!toolkit->ConsentManager())
            throw DriverError("the toolkit has no consent manager yet (it starts with the toolkit)");
        toolkit->AskForConsent();
    } else if (sub == "clear") {
        toolkit->ClearConsent();
    } else if (sub != "status") {
        // "status" needs no branch of its own: it passes this test and goes straight to the common
        // reply.
        throw DriverError("unknown consent subcommand '" + sub + "', expected status, ask or clear");
    }
    // Built after the action, so `ask` and `clear` report the state they leave behind as the call
    // returns. Anything that changes on later frames needs another `consent`.
    reply["consent"] = ConsentStatus();
}

void AppCommand(const Args& args, json& reply)
{
    const std::string& sub = Arg(args, 0, "app subcommand (pause, resume, focus)");
    // Only focus takes a second word. The limit is checked before the name, so `app foo bar` is
    // refused for its number of arguments and `app foo` as an unknown subcommand.
    if (args.size() > (sub == "focus" ? 2u : 1u))
        throw DriverError("too many arguments for app " + sub);
    if (sub == "pause" || sub == "resume") {
        Application::NotifyPause(sub == "pause");
    } else if (sub == "focus") {
        const std::string& value = Arg(args, 1, "on or off");
        // Only the exact words on and off are accepted, so a typing error is not taken for off.
        if (value != "on" && value != "off")
            throw DriverError("expected on or off, got '" + value + "'");
        Application::NotifyFocus(value == "on");
    } else {
        throw DriverError("unknown app subcommand '" + sub + "', expected pause, resume or focus");
    }
    // Both flags are read back from Application instead of echoing the request, so each subcommand
    // shows the resulting pause and focus together.
    reply["paused"] = Application::isPaused();
    reply["focused"] = Application::isFocused();
}
} // namespace

void InstallToolkitServicesHooks()
{
    AddCommand("remote",
               "remote set KEY VALUE | unset KEY | latency SECONDS | outcome success|failure|throttled|never | "
               "status: the local remote-config service (values fetched from now on)",
               RemoteCommand);

    AddCommand("console",
               "console [NAME]: without a name, the debug console's commands (name, description); with one, runs it",
               [](const Args& args, json& reply) {
                   if (args.size() > 1)
                       throw DriverError("console takes at most one command name");
                   // Without a name the command only lists and returns early, so nothing is run.
                   if (args.empty()) {
                       json commands = json::array();
                       for (const DebugConsole::Command& c : DebugConsole::Commands())
                           commands.push_back({{"name", c.name}, {"description", c.description}, {"method", c.method}});
                       reply["commands"] = std::move(commands);
                       return;
                   }
                   // A false result from Run is taken as an unknown name. "ran" is set after it,
                   // so the reply names a command only when Run accepted it.
                   if (!DebugConsole::Run(args[0]))
                       throw DriverError("unknown console command '" + args[0] + "'");
                   reply["ran"] = args[0];
               });

    AddCommand("consent",
               "consent [status|ask|clear]: the stored choices (publishing, analytics: 1, -1 or null), whether the "
               "consent applies, the panel on screen; ask runs a consent request, clear erases both choices",
               ConsentCommand);

    AddCommand("app",
               "app pause | resume | focus on|off: the application goes to the background or comes back, or its "
               "window loses or gains focus, as the platform reports it; paused, focused",
               AppCommand);

    AddCommand("notifications",
               "notifications: what the local-notification service did since the previous `notifications` (journal), "
               "the notifications still scheduled, and the opening source",
               [](const Args& args, json& reply) {
                   if (!args.empty())
                       throw DriverError("notifications takes no arguments");
                   // Only the recording service keeps a journal, so a run with another service, or
                   // with none, ends in the error below.
                   auto* service = dynamic_cast<Notifications::RecordingNotifications*>(
                       Notifications::LocalNotifications::Current());
                   if (!service)
                       throw DriverError("the notification service of this run is not the recording one");
                   json journal = json::array(), scheduled = json::array();
                   for (const auto& e : service->Journal())
                       journal.push_back(NotificationJson(e));
                   for (const auto& e : service->Scheduled())
                       scheduled.push_back(NotificationJson(e));
                   // Must follow the loops above: clearing first would lose the entries before
                   // they reach the reply. Only the journal is emptied, so a notification that is
                   // still pending appears in "scheduled" again at the next call, while its
                   // journal entry does not.
                   service->ClearJournal();
                   reply["journal"] = std::move(journal);
                   reply["scheduled"] = std::move(scheduled);
                   const MobileNotificationManager* manager = MobileNotificationManager::Instance();
                   // A scene without the manager still gets the journal and the schedule; only the
                   // source is null.
                   reply["source"] = manager ? json(manager->NotificationSource()) : json(nullptr);
               });

    // The whole field is null without a toolkit, even if choices are stored in PlayerPrefs.
    AddStateField([](json& state) {
        state["consent"] = QuorvelGames::QuorvelToolkit::Instance() ? ConsentStatus() : json(nullptr);
    });

    AddStateField([](json& state) {
        const ABTestManager* ab = ABTestManager::Instance();
        if (!ab) {
            state["abTest"] = nullptr;
            return;
        }
        QuorvelGames::QuorvelToolkit* toolkit = QuorvelGames::QuorvelToolkit::Instance();
        // The toolkit and its A/B module may each be missing; "fetched" is then false while the
        // other values still come from the ABTestManager.
        QuorvelGames::ABTestingHelper* module = toolkit ? toolkit->ABTesting() : nullptr;
        // The group in use, the forced one and the one from the SDK are listed separately, so a
        // reader can see where they differ.
        state["abTest"] = {{"ready", ab->IsReady()},
                           {"group", EnumName(ab->GetGroup())},
                           {"forced", EnumName(ab->ForcedGroup())},
                           {"remote", ab->GetGroupFromSDK()},
                           {"fetched", module && module->IsFetchedFromRemote()}};
    });
}
} // namespace DriverHooks
