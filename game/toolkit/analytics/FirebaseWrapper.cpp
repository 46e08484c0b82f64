/*
 * Turns the module's calls into named events with key and value parameters and hands them to the
 * analytics service through Send. Init has to finish first: its dependency check sets
 * m_isInitialized, and until then the event methods return without queuing anything. Each event
 * method builds its fixed keys, adds the caller's extras where it takes them, and sends.
 * SetScreenName also keeps the current screen, which later ad impressions report. None of the
 * event methods tests consent; the choice takes effect by switching collection in the service.
 */
#include "game/toolkit/analytics/FirebaseWrapper.h"

#include "engine/core/EnumNames.h"
#include "game/toolkit/CurrencyType.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/analytics/ImpressionObject.h"
#include "sdk/analytics/FirebaseAnalyticsSdk.h"

namespace QuorvelGames::Wrappers::Analytics {
namespace {
using AnalyticsSdk::FirebaseAnalyticsSdk;
using AnalyticsSdk::ParamValue;

// The names are values reported to the service, not the enum's own: Interstitial goes out as
// "Fullscreen". A type without a case becomes "Unknown", so the event is still sent.
const char* AdFormatName(AdvertisingType type)
{
    switch (type) {
    case AdvertisingType::Banner: return "Banner";
    case AdvertisingType::Interstitial: return "Fullscreen";
    case AdvertisingType::Rewarded: return "Rewarded Video";
    default: return "Unknown";
    }
}

std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters,
            // would be negative, pass the test and be escaped as control characters. With it they
            // are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                // Six characters and the closing null need seven bytes, so eight are enough.
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Builds the array by hand, with a comma before each entry but the first; an empty list gives
// "[]". Only the name is free text and needs escaping.
std::string ResourcesJson(const std::vector<PlayerResource>& resources)
{
    std::string out = "[";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const PlayerResource& r = resources[i];
        if (i > 0)
            out += ",";
        out += "{\"object_id\":" + std::to_string(r.object_id) + ",\"object_name\":" + JsonText(r.object_name) +
               ",\"quantity\":" + std::to_string(r.quantity) + "}";
    }
    return out + "]";
}
} // namespace

void FirebaseWrapper::Init()
{
    // A new start forgets the screens, so the first navigation event after it has an empty
    // previous_screen.
    m_previousScreen.clear();
    m_currentScreen.clear();
    FirebaseAnalyticsSdk* sdk = FirebaseAnalyticsSdk::Current();
    if (!sdk) {
        QuorvelDebug::LogError("Could not resolve all Firebase dependencies: no analytics service");
        // A missing service still counts as started, because the module waits for the ready signal
        // before it starts the next wrapper. Later events end quietly in Send.
        m_isInitialized = true;
        NotifyReady();
        return;
    }
    // The answer may come after the wrapper is destroyed, so the watch is tested before anything
    // reached through this is touched.
    sdk->CheckAndFixDependencies([this, watch = Watch()](AnalyticsSdk::DependencyStatus status) {
        if (watch.expired())
            return;
        if (status == AnalyticsSdk::DependencyStatus::Available) {
            // Looked up again instead of captured, since the service may have changed or gone by
            // the time the answer arrives.
            if (FirebaseAnalyticsSdk* current = FirebaseAnalyticsSdk::Current())
                current->SetAnalyticsCollectionEnabled(true);
        } else {
            QuorvelDebug::LogError("Could not resolve all Firebase dependencies: " + EnumName(status));
        }
        // Both outcomes get here, so a failed check does not hold up the other wrappers. The flag
        // is set before the signal so that a listener that tracks at once is not turned away.
        m_isInitialized = true;
        NotifyReady();
    });
}

// Turns collection on in the service itself; the event methods here do not look at the choice.
void FirebaseWrapper::GrantCMPConsent()
{
    if (!m_isInitialized)
        return;
    if (FirebaseAnalyticsSdk* sdk = FirebaseAnalyticsSdk::Current())
        sdk->SetAnalyticsCollectionEnabled(true);
}

void FirebaseWrapper::RevokeCMPConsent()
{
    if (!m_isInitialized)
        return;
    if (FirebaseAnalyticsSdk* sdk = FirebaseAnalyticsSdk::Current())
        sdk->SetAnalyticsCollectionEnabled(false);
}

// Common exit of all events. The service is looked up for each one, and without it the event is
// dropped.
void FirebaseWrapper::Send(const std::string& name, const Params& params) const
{
    if (FirebaseAnalyticsSdk* sdk = FirebaseAnalyticsSdk::Current())
        sdk->LogEvent(name, params);
}

// Copies the extras into an event that already has its fixed keys; null means there are none.
// Flags become numbers, as in the fixed keys: {won: true, score: 12} adds won = 1 and score = 12.
// A value of another kind costs only its own key, not the event.
void FirebaseWrapper::AddExtraParameters(const Params* extras, Params& out)
{
    if (!extras)
        return;
    for (const auto& [key, value] : *extras) {
        if (value.Is<bool>())
            out.Set(key, value.Get<bool>() ? 1 : 0);
        else if (value.Is<std::string>() || value.Is<float>() || value.Is<int>())
            out.Set(key, value);
        else
            QuorvelDebug::LogWarning("Invalid extra parameter type for " + key);
    }
}

void FirebaseWrapper::SetScreenName(const std::string& screenName)
{
    if (!m_isInitialized)
        return;
    // Shifted before the new name is stored. After "Home" and then "Shop" the event carries
    // current_screen "Shop" and previous_screen "Home"; the same name twice gives two equal
    // values.
    m_previousScreen = m_currentScreen;
    m_currentScreen = screenName;
    if (FirebaseAnalyticsSdk* sdk = FirebaseAnalyticsSdk::Current())
        sdk->SetCurrentScreen(screenName, "");
    Send("navigation", {{"current_screen", m_currentScreen}, {"previous_screen", m_previousScreen}});
}

void FirebaseWrapper::TrackEvent(const std::string& eventToken, const Params* params)
{
    if (!m_isInitialized)
        return;
    Params out;
    AddExtraParameters(params, out);
    // The token itself is the event name, and the event is sent even when there are no parameters.
    Send(eventToken, out);
}

void FirebaseWrapper::TrackInGameEvent(const std::string& runId, const std::string& eventToken, const Params* params)
{
    if (!m_isInitialized)
        return;
    // An event between levels still carries the key, with an empty id.
    Params out{{"random_run_id", runId}};
    AddExtraParameters(params, out);
    Send(eventToken, out);
}

void FirebaseWrapper::TrackAdRequest(AdvertisingType type, const std::string& adUnit)
{
    if (!m_isInitialized)
        return;
    Send("ad_request_sdk", {{"ad_id", adUnit}, {"ad_format", AdFormatName(type)}});
}

void FirebaseWrapper::TrackAdImpression(const std::string& payload, const std::string& placement,
                                        const std::string& detail)
{
    // Only the exact text "Null" is caught here. Other text that is not a JSON object passes, and
    // the event goes out with the impression's fields at their defaults.
    if (!m_isInitialized || payload.empty() || payload == "Null")
        return;
    const ImpressionObject impression = ImpressionObject::FromJson(payload);
    // Most values come from the payload as text, revenue and priority included. The screen is the
    // last one given to SetScreenName, and placement and detail come from the caller. The
    // payload's country is read but not sent.
    Send("ad_impression_sdk", {{"ad_id", impression.adunit_id},
                               {"ad_name", impression.adunit_name},
                               {"ad_groupid", impression.adgroup_id},
                               {"ad_groupname", impression.adgroup_name},
                               {"ad_priority", impression.adgroup_priority},
                               {"ad_type", impression.adgroup_type},
                               {"ad_format", impression.adunit_format},
                               {"ad_network", impression.network_name},
                               {"ad_network_placement_id", impression.network_placement_id},
                               {"ad_screen", m_currentScreen},
                               {"ad_placement", placement},
                               {"ad_detail", detail},
                               {"impression_id", impression.id},
                               {"revenues", impression.publisher_revenue},
                               {"currency_name", impression.currency},
                               {"precision", impression.precision}});
}

void FirebaseWrapper::TrackConsent(bool analyticsGranted, bool adsGranted)
{
    if (!m_isInitialized)
        return;
    Send("data_collection_consent", {{"support_and_analysis", analyticsGranted ? 1 : 0}, {"ads", adsGranted ? 1 : 0}});
}

void FirebaseWrapper::TrackResource(const std::string& runId, const std::string& origin,
                                    const std::vector<PlayerResource>& resources)
{
    if (!m_isInitialized)
        return;
    // The whole list travels as JSON text in one parameter, so several resources gained together
    // make one event.
    Send("get_resource", {{"source_random_id", runId}, {"source_type", origin}, {"details", ResourcesJson(resources)}});
}

void FirebaseWrapper::TrackTransaction(const std::string& transactionId, int itemId, const std::string& itemName,
                                       const std::string& itemCategory, int cost, const std::string& currencyName,
                                       CurrencyType currencyType)
{
    if (!m_isInitialized)
        return;
    // The currency type is sent as the name of its enum value, so renaming a value changes the
    // reported data.
    Send("transaction", {{"transaction_id", transactionId},
                         {"item_id", itemId},
                         {"item_name", itemName},
                         {"item_category", itemCategory},
                         {"cost", cost},
                         {"currency_name", currencyName},
                         {"currency_type", EnumName(currencyType)}});
}

void FirebaseWrapper::TrackLevelStart(const std::string& runId, int levelIndex, const std::string& levelType,
                                      const std::string& levelName, const Params* params)
{
    if (!m_isInitialized)
        return;
    Params out{
        {"random_run_id", runId}, {"level_index", levelIndex}, {"level_name", levelName}, {"level_type", levelType}};
    AddExtraParameters(params, out);
    Send(FirebaseAnalyticsSdk::kEventLevelStart, out);
}

// Both outcomes share one event name and differ only in the success key, 1 or 0. The duration
// arrives already rounded to whole seconds.
void FirebaseWrapper::TrackLevelEnd(const std::string& runId, int levelIndex, const std::string& levelType,
                                    const std::string& levelName, int duration, bool success, const Params* params)
{
    if (!m_isInitialized)
        return;
    Params out{{"random_run_id", runId},  {"level_index", levelIndex}, {"level_name", levelName},
               {"level_type", levelType}, {"duration", duration},      {"success", success ? 1 : 0}};
    AddExtraParameters(params, out);
    Send(FirebaseAnalyticsSdk::kEventLevelEnd, out);
}

void FirebaseWrapper::TrackLevelSuccess(const std::string& runId, int levelIndex, const std::string& levelType,
                                        const std::string& levelName, int duration, const Params* params)
{
    TrackLevelEnd(runId, levelIndex, levelType, levelName, duration, true, params);
}

void FirebaseWrapper::TrackLevelFailed(const std::string& runId, int levelIndex, const std::string& levelType,
                                       const std::string& levelName, int duration, const Params* params)
{
    TrackLevelEnd(runId, levelIndex, levelType, levelName, duration, false, params);
}

void FirebaseWrapper::SetUserProperty(const std::string& id, const AnalyticsSdk::ParamValue& value)
{
    // Whatever its type, the value is sent as text, the same text that is logged.
    const std::string text = value.ToText();
    QuorvelDebug::Log(id + " " + text);
    if (FirebaseAnalyticsSdk* sdk = FirebaseAnalyticsSdk::Current())
        sdk->SetUserProperty(id, text);
}
} // namespace QuorvelGames::Wrappers::Analytics
