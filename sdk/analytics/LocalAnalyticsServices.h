#pragma once
// The local stand-ins of the analytics services: each records every event it receives in
// the event log (EventLog) under its service name, and answers its asynchronous calls
// from the next frame's PreUpdate. No network.
//
//   service            recorded as
//   LocalAppEvents     "facebook"       activation "fb_mobile_activate_app"; app events by name
//   LocalGameAnalytics "gameanalytics"  "initialize"; "progression" {status, progression01[, score]};
//                                       "design" {event_id[, value]}; "resource" {flow_type,
//                                       currency, amount, item_type, item_id};
//                                       "custom_dimension_02" {value}
//   LocalEngineAnalytics "engine"       "level_start" / "level_complete" / "level_fail"
//                                       {the extra parameters, then level_index (kept in place
//                                       when they carry one)}; custom events by name with their
//                                       parameters
//   LocalFirebaseAnalytics "firebase"   events by name with their parameters; "user_property"
//                                       {name, value}
//   LocalAttribution   "adjust"         "start" {environment, log_level, app_secret}; "event"
//                                       {event_token}; "ad_revenue" {source, payload}
//
// The attribution stand-in registers the app token and the app secret with the event log's
// redaction when it starts, and never records or logs them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/analytics/AppEvents.h"
#include "sdk/analytics/AttributionSdk.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/analytics/FirebaseAnalyticsSdk.h"
#include "sdk/analytics/GameAnalyticsSdk.h"

namespace AnalyticsSdk {
namespace ServiceName {
inline constexpr const char* Facebook = "facebook";
inline constexpr const char* GameAnalytics = "gameanalytics";
inline constexpr const char* Engine = "engine";
inline constexpr const char* Firebase = "firebase";
inline constexpr const char* Adjust = "adjust";
} // namespace ServiceName

// Answers queued by a call and delivered from the next frame.
class DeferredAnswers {
public:
    void Post(std::function<void()> answer) { m_pending.push_back(std::move(answer)); }
    void Deliver();
    std::size_t Pending() const { return m_pending.size(); }

private:
    std::vector<std::function<void()>> m_pending;
};

class LocalAppEvents : public AppEvents {
public:
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const EventParams& params) override;
    void PreUpdate() override { m_answers.Deliver(); }

    int InitCalls() const { return m_initCalls; }

private:
    DeferredAnswers m_answers;
    bool m_initialized = false;
    int m_initCalls = 0;
};

class LocalGameAnalytics : public GameAnalyticsSdk {
public:
    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             std::optional<int> score) override;
    void NewDesignEvent(const std::string& eventId, std::optional<float> value) override;
    void NewResourceEvent(ResourceFlowType flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override;
    void SetCustomDimension02(const std::string& dimension) override;

    const std::string& CustomDimension02() const { return m_dimension02; }

private:
    bool m_initialized = false;
    std::string m_dimension02;
};

class LocalEngineAnalytics : public EngineAnalytics {
public:
    void LevelStart(int levelIndex, const EventParams* params) override;
    void LevelComplete(int levelIndex, const EventParams* params) override;
    void LevelFail(int levelIndex, const EventParams* params) override;
    void CustomEvent(const std::string& name, const EventParams* params) override;
    void FetchPrivacyUrl(std::function<void(const std::string& url)> onSuccess,
                         std::function<void(const std::string& reason)> onFailure) override;
    void PreUpdate() override { m_answers.Deliver(); }

    // The address answered by FetchPrivacyUrl; empty makes it answer a failure.
    std::string m_privacyUrl = "https://analytics.example.invalid/data-privacy";

private:
    void Level(const char* name, int levelIndex, const EventParams* params);
    DeferredAnswers m_answers;
};

class LocalFirebaseAnalytics : public FirebaseAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_collectionEnabled = enabled; }
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
    void LogEvent(const std::string& name, const EventParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void PreUpdate() override { m_answers.Deliver(); }

    // What the dependency check answers.
    DependencyStatus m_dependencyStatus = DependencyStatus::Available;

    bool CollectionEnabled() const { return m_collectionEnabled; }
    const std::string& CurrentScreen() const { return m_currentScreen; }
    const std::map<std::string, std::string>& UserProperties() const { return m_userProperties; }

private:
    DeferredAnswers m_answers;
    bool m_collectionEnabled = true;
    std::string m_currentScreen;
    std::string m_currentScreenClass;
    std::map<std::string, std::string> m_userProperties;
};

class LocalAttribution : public AttributionSdk {
public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return m_started; }
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const std::string& source, const std::string& payload) override;

    AttributionEnvironment Environment() const { return m_environment; }
    bool HasAppSecret() const { return m_hasAppSecret; }

private:
    void Trace(const std::string& line) const;

    bool m_started = false;
    AttributionEnvironment m_environment = AttributionEnvironment::Production;
    AttributionLogLevel m_logLevel = AttributionLogLevel::Info;
    bool m_hasAppSecret = false;
    std::function<void(const std::string&)> m_logDelegate;
};
} // namespace AnalyticsSdk
