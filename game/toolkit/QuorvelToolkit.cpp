/*
 * Runs the toolkit's start-up as a chain of callbacks. Init builds the modules, loads the
 * configuration and starts analytics; each module's success event then leads to the handler that
 * starts the next one, until NotifyInitComplete ends the chain. Each handler drops its own
 * subscription first, and each subscription is made before the matching Init call, because a
 * module may answer inside it. The chain's progress lives in m_initializing and m_initialized,
 * which also refuse a second start.
 */
#include "game/toolkit/QuorvelToolkit.h"

#include <cstdlib>

#include "engine/resources/ContentError.h"
#include "game/toolkit/AbstractCMPManager.h"
#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/AbstractLocalizationManager.h"
#include "game/toolkit/AdTracking.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/QuorvelModules.h"
#include "game/toolkit/WrapperFactory.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"

namespace QuorvelGames {
namespace {
// The module used for a slot that no module class has registered: it builds its wrappers
// through the factory (so unknown ids warn as usual), starts them one after another, and
// reports success after the last one, at once when there are none.
class WrapperChainModule : public AbstractHelper {
public:
    explicit WrapperChainModule(std::vector<std::unique_ptr<Wrappers::AbstractWrapper>> wrappers)
        : m_wrappers(std::move(wrappers))
    {}

    void Init(CMP::AbstractCMPManager* cmp) override
    {
        AbstractHelper::Init(cmp);
        m_wrappersCount = 0;
        InitNextWrapper();
    }

private:
    // Starts the wrapper at the current index, or reports success when the index has reached the
    // end. With two wrappers, Init starts number 0, its answer moves the index to 1 and starts
    // number 1, and the next answer moves it to 2, which equals the size. Wrappers that answer at
    // once make these calls nest.
    void InitNextWrapper()
    {
        if (m_wrappersCount < m_wrappers.size()) {
            Wrappers::AbstractWrapper* wrapper = m_wrappers[m_wrappersCount].get();
            wrapper->OnWrapperReady.Subscribe(this, &WrapperChainModule::OnWrapperReady);
            wrapper->Init();
            return;
        }
        NotifyInitSuccess();
    }

    void OnWrapperReady(Wrappers::AbstractWrapper* wrapper)
    {
        // Dropped before moving on, so a later ready report from the same wrapper does not advance
        // the index again.
        wrapper->OnWrapperReady.Unsubscribe(this, &WrapperChainModule::OnWrapperReady);
        ++m_wrappersCount;
        InitNextWrapper();
    }

    std::vector<std::unique_ptr<Wrappers::AbstractWrapper>> m_wrappers;
    std::size_t m_wrappersCount = 0;
};

std::unique_ptr<AbstractHelper> DefaultAnalytics(const std::vector<Wrappers::AnalyticsWrapperId>& ids)
{
    std::vector<std::unique_ptr<Wrappers::AbstractWrapper>> wrappers;
    // Ids for which the factory returns null are left out, so the chain holds only wrappers it can
    // start.
    for (Wrappers::AnalyticsWrapperId id : ids)
        if (auto wrapper = Wrappers::WrapperFactory::Build(id))
            wrappers.push_back(std::move(wrapper));
    return std::make_unique<WrapperChainModule>(std::move(wrappers));
}

std::unique_ptr<AbstractHelper> DefaultABTesting(Wrappers::ABTestingWrapperId id)
{
    std::vector<std::unique_ptr<Wrappers::AbstractWrapper>> wrappers;
    if (auto wrapper = Wrappers::WrapperFactory::Build(id))
        wrappers.push_back(std::move(wrapper));
    return std::make_unique<WrapperChainModule>(std::move(wrappers));
}

void AddConfigSecrets(const QuorvelAdConfig& config)
{
    QuorvelDebug::AddSecret(config.adjustToken);
    QuorvelDebug::AddSecret(config.adjustSecret);
    // The numbers of the app secret on their own, as an SDK may print them one by one.
    std::string piece;
    // The added comma flushes the last number, which has none behind it. "(1, 12345)" gives the
    // pieces "1" and "12345", of which AddSecret ignores the first as too short.
    for (char c : config.adjustSecret + ",") {
        if (c == ',') {
            QuorvelDebug::AddSecret(piece);
            piece.clear();
        } else if (c != '(' && c != ')' && c != ' ') {
            piece += c;
        }
    }
}
} // namespace

QuorvelToolkit::QuorvelToolkit() = default;
QuorvelToolkit::~QuorvelToolkit() = default;

void QuorvelToolkit::Init()
{
    if (m_initialized) {
        QuorvelDebug::Log("QuorvelToolkit is already initialized", this);
        return;
    }
    if (m_initializing) {
        QuorvelDebug::Log("QuorvelToolkit is already initializing", this);
        return;
    }
    m_initializing = true;

    // The modules are built before the configuration is loaded, so GetConfig() still answers none
    // in their constructors. It is settled before the first module's Init runs.
    CreateModules();
    LoadConfig();
    // The consent manager and the text tables are started but not waited for. They come first
    // because the later modules receive the consent manager in their own Init.
    if (m_cmp)
        m_cmp->Init();
    if (m_localization)
        m_localization->Init();

    // Subscribing after Init would miss the answer of a module that has nothing to wait for, and
    // the chain would stop with m_initializing still set.
    m_analytics->OnInitSuccess.Subscribe(this, &QuorvelToolkit::OnAnalyticsReady);
    m_analytics->Init(m_cmp.get());
}

void QuorvelToolkit::CreateModules()
{
    const ModuleBuilders& modules = QuorvelModules();
    m_analytics = modules.analytics ? modules.analytics(m_analyticsModulesList) : nullptr;
    // Covers both an empty slot and a builder that returned null, so m_analytics and m_abTesting
    // are set from here on. The consent manager and text tables have no such fallback, hence the
    // null checks around their use.
    if (!m_analytics)
        m_analytics = DefaultAnalytics(m_analyticsModulesList);
    m_advertising = std::make_unique<AdvertisingHelper>(m_advertisingModulesList);
    // Points into m_remoteValues itself, so that member must not be reset or replaced while the
    // A/B module may still use it.
    const QuorvelRemoteConfig* remoteValues = m_remoteValues ? &*m_remoteValues : nullptr;
    m_abTesting = modules.abTesting ? modules.abTesting(m_abTestingModule, remoteValues) : nullptr;
    if (!m_abTesting)
        m_abTesting = DefaultABTesting(m_abTestingModule);
    m_cmp = modules.cmp ? modules.cmp() : nullptr;
    m_localization = modules.localization ? modules.localization() : nullptr;
}

void QuorvelToolkit::LoadConfig()
{
    m_config.reset();
    try {
        m_config = QuorvelAdConfig::Load(QuorvelAdConfig::kResourcePath);
    } catch (const ContentError& e) {
        // An invalid asset is logged and then treated like a missing one: start-up goes on without
        // a configuration.
        QuorvelDebug::LogError(std::string("Invalid ad config: ") + e.what(), this);
    }
    if (m_config) {
        // The attribution secrets are kept out of the content folder: a build or a machine
        // that has them passes them in the environment, which wins over the asset.
        if (const char* token = std::getenv(kAdjustTokenVariable); token && *token)
            m_config->adjustToken = token;
        if (const char* secret = std::getenv(kAdjustSecretVariable); secret && *secret)
            m_config->adjustSecret = secret;
        // Registered after the environment values are applied, so the secrets kept out of the log
        // are the ones in effect.
        AddConfigSecrets(*m_config);
    } else
        QuorvelDebug::LogWarning("No valid ad config found, please generate one", this);
}

void QuorvelToolkit::OnAnalyticsReady()
{
    m_analytics->OnInitSuccess.Unsubscribe(this, &QuorvelToolkit::OnAnalyticsReady);
    m_advertising->OnInitSuccess.Subscribe(this, &QuorvelToolkit::OnAdvertisingReady);
    // Without a configuration the value comes from a default-built one, 30 seconds, so the number
    // is not repeated here.
    const float cappingTime = m_config ? m_config->interstitialCappingTime : QuorvelAdConfig{}.interstitialCappingTime;
    m_advertising->Init(m_cmp.get(), cappingTime);
}

void QuorvelToolkit::OnAdvertisingReady()
{
    m_advertising->OnInitSuccess.Unsubscribe(this, &QuorvelToolkit::OnAdvertisingReady);
    // Without remote values the A/B module exists but is never started, and the chain ends here.
    if (m_remoteValues) {
        m_abTesting->OnInitSuccess.Subscribe(this, &QuorvelToolkit::OnABTestingReady);
        m_abTesting->Init(m_cmp.get());
        return;
    }
    NotifyInitComplete();
}

void QuorvelToolkit::OnABTestingReady()
{
    m_abTesting->OnInitSuccess.Unsubscribe(this, &QuorvelToolkit::OnABTestingReady);
    NotifyInitComplete();
}

void QuorvelToolkit::NotifyInitComplete()
{
    // Raised before the flag changes: a subscriber asking IsInitialized() here sees false.
    OnInitComplete.Raise();
    // While the event is raised m_initializing is still true, so a subscriber that calls Init() is
    // refused and cannot start a second chain.
    m_initialized = true;
    m_initializing = false;
}

void QuorvelToolkit::AskForConsent()
{
    if (!m_cmp)
        return;
    // Subscribed before the request, so an answer given inside RequestConsent is not missed.
    m_cmp->OnUserConsentDefined.Subscribe(this, &QuorvelToolkit::OnConsentDefined);
    m_cmp->RequestConsent();
}

void QuorvelToolkit::OnConsentDefined()
{
    // The subscription made by AskForConsent is dropped before the event is raised, so a
    // subscriber may ask for consent again from its handler. This method is public, and without a
    // consent manager it still raises the event.
    if (m_cmp)
        m_cmp->OnUserConsentDefined.Unsubscribe(this, &QuorvelToolkit::OnConsentDefined);
    OnCMPRequestComplete.Raise();
}

void QuorvelToolkit::ClearConsent()
{
    if (m_cmp)
        m_cmp->CleanConsentUser();
}

bool QuorvelToolkit::IsConsentDisplayed() const { return m_cmp && m_cmp->IsConsentDisplayed(); }

// Casts sideways from the helper base to the reporting interface. The result is null before Init,
// and also when the module's class does not implement AdTracking, as with the fallback chain
// module.
AdTracking* QuorvelToolkit::AdReports() const { return dynamic_cast<AdTracking*>(m_analytics.get()); }
} // namespace QuorvelGames
