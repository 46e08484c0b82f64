/*
 * Fills the registry from which the toolkit builds its modules and the wrapper factory its
 * wrappers. Registration only stores small builder functions; no module or wrapper is constructed
 * until one of them is called. The registry is a single shared object, filled the first time it is
 * asked for.
 */
#include "game/toolkit/QuorvelModules.h"

#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/WrapperFactory.h"
#include "game/toolkit/abtesting/ABTestingHelper.h"
#include "game/toolkit/abtesting/FirebaseABWrapper.h"
#include "game/toolkit/advertising/MopubWrapper.h"
#include "game/toolkit/cmp/CMPManager.h"
#include "game/toolkit/cmp/LocalizationManager.h"
#include "game/toolkit/analytics/AdjustWrapper.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"
#include "game/toolkit/analytics/FirebaseWrapper.h"

namespace QuorvelGames {
ModuleBuilders& QuorvelModules()
{
    static ModuleBuilders modules;
    // A separate flag, because filling the registry inside the initialiser of a static would make
    // the nested call re-enter that initialiser, which C++ leaves undefined. Here the registry
    // already exists, and a nested call simply gets it partly filled.
    static bool registered = false;
    if (!registered) {
        registered = true; // before the list runs: its registrations come back here
        RegisterQuorvelModules(modules);
    }
    return modules;
}

void RegisterQuorvelModules(ModuleBuilders& modules)
{
    using namespace Wrappers;
    modules.analytics = [](const std::vector<AnalyticsWrapperId>& ids) -> std::unique_ptr<AbstractHelper> {
        return std::make_unique<AnalyticsHelper>(ids);
    };

    modules.abTesting = [](ABTestingWrapperId id,
                           const QuorvelRemoteConfig* remoteValues) -> std::unique_ptr<AbstractHelper> {
        auto module = std::make_unique<ABTestingHelper>(id);
        // Handed over before the module is returned, and so before the toolkit can call Init on
        // it. The pointer is not owned here: the toolkit passes the address of its own
        // m_remoteValues, or null when it has none.
        module->SetRemoteValues(remoteValues);
        return module;
    };

    modules.cmp = [] { return std::unique_ptr<CMP::AbstractCMPManager>(std::make_unique<CMP::CMPManager>()); };
    modules.localization = [] {
        return std::unique_ptr<CMP::AbstractLocalizationManager>(std::make_unique<CMP::LocalizationManager>());
    };

    WrapperFactory::Register(AnalyticsWrapperId::Firebase,
                             [] { return std::make_unique<Analytics::FirebaseWrapper>(); });
    WrapperFactory::Register(AnalyticsWrapperId::Adjust, [] { return std::make_unique<Analytics::AdjustWrapper>(); });
    WrapperFactory::Register(ABTestingWrapperId::FirebaseRemoteConfig, [] {
        return std::make_unique<ABTesting::FirebaseABWrapper>(ABTesting::FirebaseABWrapper::kDefaultTimeOutMs);
    });
    WrapperFactory::Register(AdvertisingWrapperId::Mopub, [] { return std::make_unique<Advertising::MopubWrapper>(); });
}
} // namespace QuorvelGames
