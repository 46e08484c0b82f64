#pragma once
// The publisher toolkit's root: a scene singleton that owns the analytics, advertising and
// A/B-testing modules, the consent manager and its text tables, and runs their start-up.
//
// Start-up chain (Init), strictly in this order, each step waiting for the previous one:
//   1. build the modules (QuorvelModules), load "Quorvel/QuorvelAdConfig"
//   2. consent manager Init, text tables Init
//   3. analytics module Init         -> its OnInitSuccess
//   4. advertising module Init       -> its OnInitSuccess
//   5. A/B module Init, only with m_remoteValues -> its OnInitSuccess
//   6. raise OnInitComplete, then IsInitialized() becomes true
// Steps answer synchronously when a module has nothing to wait for, so a toolkit without
// wrappers completes inside Init(). A wrapper that never answers holds the chain.
//
// The fields set on the scene object are the public m_ lists below; set them before Init.
// Module accessors answer none before Init. The analytics, A/B and text-table accessors
// are typed by their modules' classes (declared here, defined in their folders): include
// the module's header to call them.
#include <memory>
#include <optional>
#include <vector>

#include "game/core/SingletonMB.h"
#include "game/toolkit/Events.h"
#include "game/toolkit/QuorvelAdConfig.h"
#include "game/toolkit/QuorvelRemoteConfig.h"
#include "game/toolkit/WrapperIds.h"

namespace QuorvelGames {
class AbstractHelper;
class AdTracking;
class AdvertisingHelper;
class AnalyticsHelper;
class ABTestingHelper;
namespace CMP {
class AbstractCMPManager;
class AbstractLocalizationManager;
class LocalizationManager;
} // namespace CMP

class QuorvelToolkit : public SingletonMB<QuorvelToolkit> {
public:
    QuorvelToolkit();
    ~QuorvelToolkit() override;

    Events::OnQuorvelToolkitEvent OnInitComplete;
    Events::OnCMPEvent OnCMPRequestComplete;

    // --- set on the scene object ------------------------------------------------------
    std::vector<Wrappers::AnalyticsWrapperId> m_analyticsModulesList;
    std::vector<Wrappers::AdvertisingWrapperId> m_advertisingModulesList;
    Wrappers::ABTestingWrapperId m_abTestingModule = Wrappers::ABTestingWrapperId::FirebaseRemoteConfig;
    // When absent the A/B module is not started.
    std::optional<QuorvelRemoteConfig> m_remoteValues;

    // Environment variables that, when set and not empty, replace the configuration's
    // attribution token and app secret (secrets stay out of the content folder).
    static constexpr const char* kAdjustTokenVariable = "QUORVEL_ADJUST_TOKEN";
    static constexpr const char* kAdjustSecretVariable = "QUORVEL_ADJUST_SECRET";

    // --- operations -------------------------------------------------------------------
    // Starts the chain; a second call is refused with a log line.
    void Init();
    bool IsInitialized() const { return m_initialized; }
    bool IsInitializing() const { return m_initializing; }
    // Runs a consent request when there is a consent manager; OnCMPRequestComplete follows
    // its answer. Does nothing before Init or without a consent module.
    void AskForConsent();
    void OnConsentDefined();
    void ClearConsent();
    bool IsConsentDisplayed() const;
    // The loaded configuration; none when the asset is missing or invalid (the modules then
    // use the defaults of an empty one).
    const QuorvelAdConfig* GetConfig() const { return m_config ? &*m_config : nullptr; }

    // --- modules ----------------------------------------------------------------------
    AdvertisingHelper* Advertising() const { return m_advertising.get(); }
    template <typename T = AnalyticsHelper>
    T* Analytics() const
    {
        return dynamic_cast<T*>(m_analytics.get());
    }
    template <typename T = ABTestingHelper>
    T* ABTesting() const
    {
        return dynamic_cast<T*>(m_abTesting.get());
    }
    template <typename T = CMP::LocalizationManager>
    T* Localization() const
    {
        return dynamic_cast<T*>(m_localization.get());
    }
    CMP::AbstractCMPManager* ConsentManager() const { return m_cmp.get(); }
    AbstractHelper* AnalyticsModule() const { return m_analytics.get(); }
    AbstractHelper* ABTestingModule() const { return m_abTesting.get(); }
    // Where ad wrappers send their request and impression reports; none without an
    // analytics module that takes them.
    AdTracking* AdReports() const;

private:
    void CreateModules();
    void LoadConfig();
    void OnAnalyticsReady();
    void OnAdvertisingReady();
    void OnABTestingReady();
    void NotifyInitComplete();

    // Declared first so that it outlives the modules that point at it.
    std::unique_ptr<CMP::AbstractCMPManager> m_cmp;
    std::unique_ptr<CMP::AbstractLocalizationManager> m_localization;
    std::unique_ptr<AbstractHelper> m_analytics;
    std::unique_ptr<AdvertisingHelper> m_advertising;
    std::unique_ptr<AbstractHelper> m_abTesting;
    std::optional<QuorvelAdConfig> m_config;
    bool m_initialized = false;
    bool m_initializing = false;
};
} // namespace QuorvelGames
