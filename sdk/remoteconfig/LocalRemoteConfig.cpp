/*
 * Plays the remote service inside the process: a request queues an action with a due time, and
 * PreUpdate runs it from the frame loop. A successful fetch copies the configured values into a
 * cache and a waiting set, ActivateFetched turns that waiting set into the active one and saves
 * it, and reads look in the active set before the defaults. Callbacks therefore arrive after the
 * requesting call has returned, and fetched values stay invisible to reads until activation.
 */
#include "sdk/remoteconfig/LocalRemoteConfig.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

namespace RemoteConfig {
RemoteConfigSdk* RemoteConfigSdk::Current()
{
    Scene* scene = Scene::Current();
    if (!scene)
        return nullptr;
    if (RemoteConfigSdk* service = scene->GetSystem<RemoteConfigSdk>())
        return service;
    return scene->AddSystem<LocalRemoteConfig>();
}

// The delegated constructor fills the settings but leaves the file path empty, so an object built
// directly from settings neither loads nor saves activated values.
LocalRemoteConfig::LocalRemoteConfig()
    : LocalRemoteConfig(RemoteConfigSettings::LoadFrom(Application::persistentDataPath()))
{
    // Beside the preference store; a run without one (unit tests) keeps nothing.
    if (!PlayerPrefs::UsesFallbackStore()) {
        m_activeFile = Application::persistentDataPath() / kActiveFileName;
        LoadActive();
    }
}

void LocalRemoteConfig::LoadActive()
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_activeFile, ec))
        return;
    std::ifstream in(m_activeFile);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("[RemoteConfig] " + m_activeFile.string() + " is not an object of texts; ignored");
        return;
    }
    for (const auto& [key, value] : json.items())
        if (value.is_string())
            m_active[key] = value.get<std::string>();
}

void LocalRemoteConfig::SaveActive() const
{
    if (m_activeFile.empty())
        return;
    // The temporary file sits beside the target, so a failed write leaves the previous file
    // intact. The inner block closes the stream before the rename.
    const std::filesystem::path temp = m_activeFile.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        // Invalid UTF-8 in a value is written as a replacement character; the default handler
        // would throw here.
        out << nlohmann::json(m_active).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) {
            Log::Error("[RemoteConfig] cannot write " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_activeFile, ec); // replaces the old file in one step
    if (ec)
        Log::Error("[RemoteConfig] cannot replace " + m_activeFile.string() + ": " + ec.message());
}

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigSettings settings) : m_settings(std::move(settings)) {}

void LocalRemoteConfig::Schedule(double delay, std::function<void()> action)
{
    m_queue.push_back({Time::preciseRealtime() + delay, std::move(action)});
}

void LocalRemoteConfig::PreUpdate()
{
    if (m_queue.empty())
        return;
    const double now = Time::preciseRealtime();
    // Due entries leave the queue before they run, because an action may call Schedule, and
    // growing the vector would invalidate the iterator. Such a new entry waits for the next
    // PreUpdate, even with a delay of 0. Entries due together run in the order they were queued,
    // not by due time.
    std::vector<Delivery> due;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    for (Delivery& d : due)
        d.action();
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer)
{
    // The status is read at delivery, so a change made through Settings() after the request still
    // counts.
    Schedule(0.0, [this, answer = std::move(onAnswer)] {
        if (answer)
            answer(m_settings.dependencies);
    });
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> onDone)
{
    ++m_fetches;
    const double now = Time::preciseRealtime();
    // With a success at 100 s and an expiration of 60, a fetch at 130 s is answered from the cache
    // (30 < 60), whatever outcome is configured. An expiration of 0 never takes this path.
    if (m_lastSuccess && now - *m_lastSuccess < cacheExpirationSeconds) {
        Schedule(0.0, [this, done = std::move(onDone)] {
            // Refilling the waiting set lets ActivateFetched return true again, even if the values
            // are the same.
            m_fetched = m_cache;
            m_info.lastFetchStatus = LastFetchStatus::Success;
            if (done)
                done(FetchTask{});
        });
        return;
    }
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    if (m_settings.fetchOutcome == FetchOutcome::Never)
        return;
    // The latency is fixed when the fetch is made, while the outcome and values are read when the
    // answer is delivered.
    Schedule(m_settings.fetchLatency, [this, done = std::move(onDone)] {
        FetchTask task;
        switch (m_settings.fetchOutcome) {
        case FetchOutcome::Success:
            m_cache = m_settings.values;
            m_fetched = m_cache;
            m_lastSuccess = Time::preciseRealtime();
            m_info.lastFetchStatus = LastFetchStatus::Success;
            m_info.fetchTime = WallClock::UtcText(std::chrono::system_clock::now());
            break;
        case FetchOutcome::Throttled:
            // A failed fetch leaves the cache, the waiting set and the last success time alone, so
            // an earlier result can still be activated.
            task.faulted = true;
            m_info.lastFetchStatus = LastFetchStatus::Failure;
            m_info.lastFetchFailureReason = FetchFailureReason::Throttled;
            m_info.throttledEndTime = WallClock::UtcText(std::chrono::system_clock::now() + std::chrono::hours(1));
            break;
        default:
            task.faulted = true;
            m_info.lastFetchStatus = LastFetchStatus::Failure;
            m_info.lastFetchFailureReason = FetchFailureReason::Error;
            break;
        }
        // Runs after the state is updated, so the callback can already call Info() or
        // ActivateFetched().
        if (done)
            done(task);
    });
}

bool LocalRemoteConfig::ActivateFetched()
{
    if (!m_fetched)
        return false;
    // The active set is replaced, not merged: a key absent from the new values falls back to its
    // default. The reset is needed because a moved-from optional still counts as filled.
    m_active = std::move(*m_fetched);
    m_fetched.reset();
    SaveActive();
    return true;
}

std::optional<std::string> LocalRemoteConfig::Lookup(const std::string& key) const
{
    if (auto it = m_active.find(key); it != m_active.end())
        return it->second;
    if (auto it = m_defaults.find(key); it != m_defaults.end())
        return it->second;
    return std::nullopt;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const { return Lookup(key).value_or(""); }

double LocalRemoteConfig::GetDouble(const std::string& key) const
{
    const auto text = Lookup(key);
    if (!text)
        return 0.0;
    try {
        std::size_t used = 0;
        const double value = std::stod(*text, &used);
        // The whole text must be a number: "1.5" gives 1.5, but "1.5x" uses 3 of 4 characters and
        // gives 0. Empty or out-of-range text throws and gives 0 as well.
        return used == text->size() && std::isfinite(value) ? value : 0.0;
    } catch (...) {
        return 0.0;
    }
}

std::int64_t LocalRemoteConfig::GetLong(const std::string& key) const
{
    const auto text = Lookup(key);
    if (!text)
        return 0;
    std::int64_t value = 0;
    // Integers are parsed directly first, since a double would lose digits above 2^53.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec == std::errc() && end == text->data() + text->size())
        return value;
    const double d = GetDouble(key); // "3.0" reads as 3
    // "1e3" stops the integer parse at the "e" and comes here as 1000; "3.7" is cut to 3. The
    // bound stays just under 2^63, beyond which the cast is undefined.
    return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}

void LocalRemoteConfig::GetInstanceToken(std::function<void(const std::string& token)> onAnswer)
{
    Schedule(0.0, [answer = std::move(onAnswer)] {
        if (answer)
            answer("local-instance-" + Application::identifier());
    });
}

bool LocalRemoteConfig::GetBool(const std::string& key) const
{
    const std::string text = Lookup(key).value_or("");
    // The match is exact, so "TRUE" and "1.0" read as false, like a missing key.
    return text == "true" || text == "True" || text == "1" || text == "yes" || text == "on";
}
} // namespace RemoteConfig
