/*
 * Runs the remote-config start-up as a race between the first fetch and a time-out, then serves
 * typed reads from the service. Init leads through the dependency check to InitializeFirebase,
 * which sets defaults, fetches and starts the StartupWait routine. m_waitingStartup decides the
 * race: whichever side finds it set calls FinishStartup, which clears it and reports ready.
 * Callbacks hold a weak watch on the wrapper and stop if it has expired.
 */
#include "game/toolkit/abtesting/FirebaseABWrapper.h"

#include <limits>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelToolkit.h"
#include "sdk/remoteconfig/RemoteConfigSdk.h"

namespace QuorvelGames::Wrappers::ABTesting {
using RemoteConfig::RemoteConfigSdk;

// The start-up time-out, run on the toolkit's component.
struct StartupWait {
    // The watch is tested before the wrapper pointer is used, on each frame, because the wrapper
    // may be destroyed while the routine is suspended. If the fetch finishes first, the cleared
    // flag ends the loop without a time-out.
    static Routine Run(FirebaseABWrapper* wrapper, std::weak_ptr<void> watch, double deadline)
    {
        while (!watch.expired() && wrapper->m_waitingStartup) {
            if (Time::preciseRealtime() >= deadline) {
                wrapper->OnStartupTimeOut();
                co_return;
            }
            co_await NextFrame{};
        }
    }
};

void FirebaseABWrapper::Init()
{
    m_fetchedFromRemote = false;
    RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    if (!sdk) {
        QuorvelDebug::LogError("Could not resolve all Firebase dependencies: no remote-configuration service");
        // A missing service still ends in ready; otherwise the module waiting for this wrapper
        // would never finish its own start-up.
        m_isInitialized = true;
        NotifyReady();
        return;
    }
    sdk->CheckAndFixDependencies([this, watch = Watch()](RemoteConfig::DependencyStatus status) {
        // The callback holds a raw this, so this test must come before any use of a member.
        if (watch.expired())
            return;
        if (status != RemoteConfig::DependencyStatus::Available) {
            QuorvelDebug::LogError("Could not resolve all Firebase dependencies: " + EnumName(status));
            m_isInitialized = true;
            NotifyReady();
            return;
        }
        InitializeFirebase();
    });
}

void FirebaseABWrapper::InitializeFirebase()
{
    RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    std::map<std::string, std::string> defaults;
    // The service takes its defaults as text, so a bool is written out as "true" or "false" and
    // the other types go through ToText.
    for (const auto& [key, value] : m_remoteValues)
        defaults[key] = value.Is<bool>() ? (value.Get<bool>() ? "true" : "false") : value.ToText();
    if (sdk)
        sdk->SetDefaults(defaults);

    // Raised before the fetch, which may answer inside the call. Set afterwards, the callback
    // would find it false and skip FinishStartup, and ready would come only with the time-out.
    m_waitingStartup = true;
    m_startupFetchDone = false;
    FetchDataAsync();
    if (!m_waitingStartup)
        return; // answered inside the call
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    // Dividing by 1000.0 keeps fractions of a second: 20000 ms gives a deadline 20.0 s from now,
    // 1500 ms gives 1.5 s.
    if (toolkit && toolkit->gameObject())
        toolkit->StartCoroutine(StartupWait::Run(this, Watch(), Time::preciseRealtime() + m_timeOut / 1000.0),
                                "FirebaseFetchTimeout");
    else
        QuorvelDebug::LogWarning("No toolkit in the scene: the remote-config start-up waits for its fetch");
}

void FirebaseABWrapper::OnStartupTimeOut()
{
    if (!m_waitingStartup)
        return;
    m_bTimedOut = true;
    QuorvelDebug::LogError("Firebase fetch timeout");
    // Sends what the service returns at this moment, and does so before ready is reported.
    UpdateUserProperties();
    FinishStartup();
}

void FirebaseABWrapper::FinishStartup()
{
    // Cleared before NotifyReady, so a listener that starts a new fetch which answers at once
    // cannot enter FinishStartup again.
    m_waitingStartup = false;
    m_isInitialized = true;
    NotifyReady();
}

// Starts no time-out and normally reports no ready, as the start-up wait is over by then. If
// called during that wait, the answer to this fetch can end it too.
void FirebaseABWrapper::UpdateRemoteParams()
{
    m_bTimedOut = false;
    FetchDataAsync();
}

void FirebaseABWrapper::FetchDataAsync()
{
    QuorvelDebug::Log("Fetching data...");
    RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    if (!sdk)
        return;
    sdk->FetchAsync(kCacheExpirationSeconds, [this, watch = Watch()](const RemoteConfig::FetchTask& task) {
        if (watch.expired())
            return;
        // The result is handled before ready is reported, so listeners already read the activated
        // values. After a time-out this still runs, but the cleared flag keeps ready from being
        // raised a second time.
        FetchComplete(task);
        if (m_waitingStartup)
            FinishStartup();
    });
}

void FirebaseABWrapper::FetchComplete(const RemoteConfig::FetchTask& task)
{
    // The task's flags only choose the log line; what happens to the values depends on the
    // service's last fetch status below.
    if (task.canceled)
        QuorvelDebug::Log("Fetch canceled.");
    else if (task.faulted)
        QuorvelDebug::Log("Fetch encountered an error.");
    else
        QuorvelDebug::Log("Fetch completed successfully!");

    RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    if (!sdk)
        return;
    const RemoteConfig::ConfigInfo info = sdk->Info();
    switch (info.lastFetchStatus) {
    case RemoteConfig::LastFetchStatus::Pending: QuorvelDebug::Log("Latest Fetch call still pending."); return;
    case RemoteConfig::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Throttled)
            QuorvelDebug::Log("Fetch throttled until " + info.throttledEndTime);
        else
            QuorvelDebug::Log("Fetch failed for unknown reason");
        return;
    case RemoteConfig::LastFetchStatus::Success:
        // Activation comes first because UpdateUserProperties reads its values back through the
        // service.
        sdk->ActivateFetched();
        QuorvelDebug::Log("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
        UpdateUserProperties();
        // A later failed fetch leaves this true; only Init resets it.
        m_fetchedFromRemote = true;
        return;
    }
}

void FirebaseABWrapper::UpdateUserProperties()
{
    QuorvelDebug::Log("UPDATE USER PROPERTIES");
    // The default's type picks the getter, but the value sent is the service's current one. A bool
    // default that now reads true is sent as the int 1.
    for (const auto& [key, value] : m_remoteValues) {
        if (value.Is<std::string>())
            SendPropertyToAnalytics(key, GetStringParam(key));
        else if (value.Is<bool>())
            SendPropertyToAnalytics(key, GetBoolParam(key) ? 1 : 0);
        else if (value.Is<int>())
            SendPropertyToAnalytics(key, GetIntParam(key));
        else if (value.Is<float>())
            SendPropertyToAnalytics(key, GetFloatParam(key));
    }
}

void FirebaseABWrapper::LogInstanceId()
{
    if (RemoteConfigSdk* sdk = RemoteConfigSdk::Current())
        sdk->GetInstanceToken([watch = Watch()](const std::string& token) {
            if (!watch.expired())
                QuorvelDebug::LogInfo(token.empty() ? "Firebase instance token: none received"
                                                    : "Firebase instance token received");
        });
}

std::string FirebaseABWrapper::GetStringParam(const std::string& id) const
{
    const RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    return sdk ? sdk->GetString(id) : std::string();
}

float FirebaseABWrapper::GetFloatParam(const std::string& id) const
{
    const RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    return sdk ? static_cast<float>(sdk->GetDouble(id)) : 0.0f;
}

int FirebaseABWrapper::GetIntParam(const std::string& id) const
{
    const RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    if (!sdk)
        return 0;
    // The service returns 64 bits, so values outside the int range are clamped before the cast:
    // 3000000000 becomes 2147483647 and -3000000000 becomes -2147483648.
    const std::int64_t value = sdk->GetLong(id);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool FirebaseABWrapper::GetBoolParam(const std::string& id) const
{
    const RemoteConfigSdk* sdk = RemoteConfigSdk::Current();
    return sdk && sdk->GetBool(id);
}
} // namespace QuorvelGames::Wrappers::ABTesting
