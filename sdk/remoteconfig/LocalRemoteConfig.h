#pragma once
// The local stand-in of the remote-configuration service. Its "server" holds the values of
// RemoteConfigSettings; a fetch answers `fetchLatency` seconds of real time later (from the
// frame loop) with the settings' outcome:
//
//   success    the server values become the fetched set (activated by ActivateFetched)
//   failure    the task is faulted, last status Failure (Error)
//   throttled  last status Failure (Throttled), throttled for an hour
//   never      no answer at all (the status stays Pending)
//
// A fetch within the cache expiration of the last successful one is answered from the
// cache: success on the next frame, the values fetched then. Nothing is recorded to the
// event log; the driver reads the state through the accessors below.
//
// Built on the data dir (the game's way), the activated values are kept in
// "remote-config-active.json" there and are the active ones at the next launch until a new
// fetch is activated, as the real service keeps them on the device.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "sdk/remoteconfig/RemoteConfigSdk.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"

namespace RemoteConfig {
class LocalRemoteConfig : public RemoteConfigSdk {
public:
    // Settings from the data dir (RemoteConfigSettings::LoadFrom).
    LocalRemoteConfig();
    explicit LocalRemoteConfig(RemoteConfigSettings settings);

    static constexpr const char* kActiveFileName = "remote-config-active.json";

    RemoteConfigSettings& Settings() { return m_settings; }
    const RemoteConfigSettings& Settings() const { return m_settings; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults) override { m_defaults = defaults; }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> onDone) override;
    bool ActivateFetched() override;
    ConfigInfo Info() const override { return m_info; }
    std::string GetString(const std::string& key) const override;
    double GetDouble(const std::string& key) const override;
    std::int64_t GetLong(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;
    void GetInstanceToken(std::function<void(const std::string& token)> onAnswer) override;
    void PreUpdate() override;

    const std::map<std::string, std::string>& Active() const { return m_active; }
    const std::map<std::string, std::string>& Defaults() const { return m_defaults; }
    int Fetches() const { return m_fetches; }
    std::size_t PendingAnswers() const { return m_queue.size(); }

private:
    struct Delivery {
        double due;
        std::function<void()> action;
    };
    std::optional<std::string> Lookup(const std::string& key) const;
    void LoadActive();
    void SaveActive() const;
    void Schedule(double delay, std::function<void()> action);

    RemoteConfigSettings m_settings;
    std::map<std::string, std::string> m_defaults;
    std::map<std::string, std::string> m_active;
    std::optional<std::map<std::string, std::string>> m_fetched; // fetched, not yet activated
    std::map<std::string, std::string> m_cache;
    std::optional<double> m_lastSuccess; // real time of the last successful fetch
    ConfigInfo m_info;
    std::vector<Delivery> m_queue;
    int m_fetches = 0;
    std::filesystem::path m_activeFile; // empty: the activated values are not kept
};
} // namespace RemoteConfig
