#include "game/toolkit/QuorvelModules.h"

#include "game/toolkit/AbstractHelper.h"
#include "game/toolkit/WrapperFactory.h"
#include "game/toolkit/advertising/MopubWrapper.h"

namespace QuorvelGames {
ModuleBuilders& QuorvelModules()
{
    static ModuleBuilders modules;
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
    (void)modules; // the analytics, A/B and consent modules register their slots here

    WrapperFactory::Register(AdvertisingWrapperId::Mopub, [] { return std::make_unique<Advertising::MopubWrapper>(); });
}
} // namespace QuorvelGames
