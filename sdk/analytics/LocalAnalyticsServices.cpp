/*
 * Provides analytics services that work without a network by turning calls into EventLog records.
 * The Current functions return the scene's own service or add a local one, so callers deal only
 * with the interfaces. Calls that take a callback queue it in DeferredAnswers, and the owner's
 * PreUpdate delivers it, which means a caller never gets its answer before its own call has
 * returned. Attribution differs from the others in needing Start first: until then its events are
 * dropped.
 */
#include "sdk/analytics/LocalAnalyticsServices.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "sdk/analytics/EventLog.h"

namespace AnalyticsSdk {
namespace {
template <typename Interface, typename Local>
Interface* CurrentOrLocal()
{
    Scene* scene = Scene::Current();
    if (!scene)
        return nullptr;
    if (Interface* service = scene->GetSystem<Interface>())
        return service;
    return scene->AddSystem<Local>();
}
} // namespace

// The Current functions are defined here, where the local types are known, so the interface
// headers need not include them.
AppEvents* AppEvents::Current() { return CurrentOrLocal<AppEvents, LocalAppEvents>(); }
GameAnalyticsSdk* GameAnalyticsSdk::Current() { return CurrentOrLocal<GameAnalyticsSdk, LocalGameAnalytics>(); }
EngineAnalytics* EngineAnalytics::Current() { return CurrentOrLocal<EngineAnalytics, LocalEngineAnalytics>(); }
FirebaseAnalyticsSdk* FirebaseAnalyticsSdk::Current()
{
    return CurrentOrLocal<FirebaseAnalyticsSdk, LocalFirebaseAnalytics>();
}
AttributionSdk* AttributionSdk::Current() { return CurrentOrLocal<AttributionSdk, LocalAttribution>(); }

void DeferredAnswers::Deliver()
{
    if (m_pending.empty())
        return;
    // Answers posted while delivering wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping empties the queue before any answer runs, so an answer may call Post without
    // disturbing the loop below. If A and B are due and A posts C, this call runs A and B and
    // leaves C pending.
    due.swap(m_pending);
    for (auto& answer : due)
        if (answer)
            answer();
}

// --- app events ---------------------------------------------------------------------------

void LocalAppEvents::Init(std::function<void()> onInitComplete)
{
    ++m_initCalls;
    // IsInitialized stays false until the answer is delivered, and is already true when the
    // callback runs. Two Init calls before a delivery queue two answers, and both callbacks run.
    // The captured this stays valid because the queue is a member of the same object.
    m_answers.Post([this, done = std::move(onInitComplete)] {
        m_initialized = true;
        if (done)
            done();
    });
}

void LocalAppEvents::ActivateApp() { EventLog::Record(ServiceName::Facebook, "fb_mobile_activate_app"); }

void LocalAppEvents::LogAppEvent(const std::string& name, const EventParams& params)
{
    EventLog::Record(ServiceName::Facebook, name, params);
}

// --- game analytics -----------------------------------------------------------------------

void LocalGameAnalytics::Initialize()
{
    // Takes effect at once, unlike LocalAppEvents::Init, which waits for a delivery.
    m_initialized = true;
    EventLog::Record(ServiceName::GameAnalytics, "initialize");
}

void LocalGameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                             std::optional<int> score)
{
    EventParams params{{"status", EnumName(status)}, {"progression01", progression01}};
    // Tests for presence, not for the number: a score of 0 is recorded, while a missing score
    // leaves the key out.
    if (score)
        params.Set("score", *score);
    EventLog::Record(ServiceName::GameAnalytics, "progression", params);
}

void LocalGameAnalytics::NewDesignEvent(const std::string& eventId, std::optional<float> value)
{
    EventParams params{{"event_id", eventId}};
    // As with the score, a value of 0 is still recorded.
    if (value)
        params.Set("value", *value);
    EventLog::Record(ServiceName::GameAnalytics, "design", params);
}

void LocalGameAnalytics::NewResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                          const std::string& itemType, const std::string& itemId)
{
    EventLog::Record(ServiceName::GameAnalytics, "resource",
                     {{"flow_type", EnumName(flow)},
                      {"currency", currency},
                      {"amount", amount},
                      {"item_type", itemType},
                      {"item_id", itemId}});
}

void LocalGameAnalytics::SetCustomDimension02(const std::string& dimension)
{
    m_dimension02 = dimension;
    EventLog::Record(ServiceName::GameAnalytics, "custom_dimension_02", {{"value", dimension}});
}

// --- engine analytics ---------------------------------------------------------------------

void LocalEngineAnalytics::Level(const char* name, int levelIndex, const EventParams* params)
{
    // The parameters as given, then the level index (in place when they carry one).
    EventParams recorded = params ? *params : EventParams{};
    // Works on a copy, so the caller's parameters stay unchanged. Given {level_index=9, tries=2}
    // and levelIndex 5, the record is {level_index=5, tries=2}; given only {tries=2}, it is
    // {tries=2, level_index=5}.
    recorded.Set("level_index", levelIndex);
    EventLog::Record(ServiceName::Engine, name, recorded);
}

void LocalEngineAnalytics::LevelStart(int levelIndex, const EventParams* params)
{
    Level("level_start", levelIndex, params);
}
void LocalEngineAnalytics::LevelComplete(int levelIndex, const EventParams* params)
{
    Level("level_complete", levelIndex, params);
}
void LocalEngineAnalytics::LevelFail(int levelIndex, const EventParams* params)
{
    Level("level_fail", levelIndex, params);
}

void LocalEngineAnalytics::CustomEvent(const std::string& name, const EventParams* params)
{
    EventLog::Record(ServiceName::Engine, name, params ? *params : EventParams{});
}

void LocalEngineAnalytics::FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                                           std::function<void(const std::string& reason)> onFailure)
{
    // The address is copied now, so changing m_privacyUrl after the call does not affect an answer
    // already queued. One callback at most runs, and either may be empty.
    m_answers.Post([url = m_privacyUrl, ok = std::move(onSuccess), fail = std::move(onFailure)] {
        if (!url.empty()) {
            if (ok)
                ok(url);
        } else if (fail) {
            fail("no data-privacy page is configured");
        }
    });
}

// --- firebase -----------------------------------------------------------------------------

void LocalFirebaseAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer)
{
    // Reads m_dependencyStatus at delivery, not at the call, so a status set in between is the one
    // answered.
    m_answers.Post([this, answer = std::move(onAnswer)] {
        if (answer)
            answer(m_dependencyStatus);
    });
}

void LocalFirebaseAnalytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass)
{
    // Kept as state only; a screen change adds no event to the log.
    m_currentScreen = screenName;
    m_currentScreenClass = screenClass;
}

void LocalFirebaseAnalytics::LogEvent(const std::string& name, const EventParams& params)
{
    EventLog::Record(ServiceName::Firebase, name, params);
}

void LocalFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    // The map holds the latest value for a name, while the log gets an entry for each call, even
    // when the value is the same.
    m_userProperties[name] = value;
    EventLog::Record(ServiceName::Firebase, "user_property", {{"name", name}, {"value", value}});
}

// --- attribution --------------------------------------------------------------------------

void LocalAttribution::Start(const AttributionConfig& config)
{
    // Registered before anything is recorded or traced, so neither can carry them.
    EventLog::AddSecret(config.appToken);
    // Each part is registered as its own decimal text. A part of 123456 is redacted from then on,
    // while 42 is below the log's minimum length and is ignored.
    if (config.appSecret)
        for (std::int64_t part : *config.appSecret)
            EventLog::AddSecret(std::to_string(part));
    // Set before the first Trace below, so that line already follows this configuration's delegate
    // and log level.
    m_logDelegate = config.logDelegate;
    m_environment = config.environment;
    m_logLevel = config.logLevel;
    m_hasAppSecret = config.appSecret.has_value();
    if (m_started) {
        Trace("already started, ignored");
        return;
    }
    m_started = true;
    // The secret is recorded only as a flag telling whether one was configured.
    EventLog::Record(ServiceName::Adjust, "start",
                     {{"environment", EnumName(m_environment)},
                      {"log_level", EnumName(m_logLevel)},
                      {"app_secret", m_hasAppSecret}});
    Trace("started in the " + EnumName(m_environment) + " environment");
}

void LocalAttribution::TrackEvent(const std::string& eventToken)
{
    // Dropped events are not queued for a later Start; the only sign of them is the trace line,
    // which the Suppress level hides.
    if (!m_started) {
        Trace("event before start, dropped");
        return;
    }
    EventLog::Record(ServiceName::Adjust, "event", {{"event_token", eventToken}});
}

void LocalAttribution::TrackAdRevenue(const std::string& source, const std::string& payload)
{
    if (!m_started) {
        Trace("ad revenue before start, dropped");
        return;
    }
    EventLog::Record(ServiceName::Adjust, "ad_revenue", {{"source", source}, {"payload", payload}});
}

void LocalAttribution::Trace(const std::string& line) const
{
    if (m_logLevel == AttributionLogLevel::Suppress)
        return;
    // Redacted here because trace text goes to the delegate or the engine log and does not pass
    // through EventLog::Record. The delegate, when set, replaces the engine log for these lines.
    const std::string text = EventLog::Redact("[Adjust]: " + line);
    if (m_logDelegate)
        m_logDelegate(text);
    else
        Log::Info(text);
}
} // namespace AnalyticsSdk
