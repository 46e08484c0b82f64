/*
 * Keeps a table of builder functions per id type and makes wrappers from them on request. The
 * public overloads only pick the id type; BuildFrom and RegisterIn do the work, and both run
 * QuorvelModules first so the built-in entries are in place before the table is touched.
 */
#include "game/toolkit/WrapperFactory.h"

#include <map>

#include "game/toolkit/QuorvelModules.h"
#include "game/toolkit/advertising/AdvertisingWrapper.h"

namespace QuorvelGames::Wrappers {
namespace {
// One table per id type, so Adjust, Mopub and FirebaseRemoteConfig can share the number 0 without
// clashing. The function-local static is created on first use, which lets registration run during
// static initialisation.
template <typename Id>
std::map<Id, WrapperFactory::Builder>& Table()
{
    static std::map<Id, WrapperFactory::Builder> table;
    return table;
}

template <typename Id>
std::unique_ptr<AbstractWrapper> BuildFrom(Id id)
{
    QuorvelModules(); // the built-in registrations
    const auto& table = Table<Id>();
    const auto it = table.find(id);
    // An empty builder counts as unregistered, since calling an empty std::function would throw. A
    // builder that returns null ends in the same warning.
    std::unique_ptr<AbstractWrapper> wrapper = it != table.end() && it->second ? it->second() : nullptr;
    if (!wrapper)
        QuorvelDebug::LogWarning("Unknown wrapper : " + EnumName(id));
    return wrapper;
}

template <typename Id>
// NOLINTNEXTLINE(performance-unnecessary-value-param): taken by value and moved into the table
WrapperFactory::Builder RegisterIn(Id id, WrapperFactory::Builder builder)
{
    QuorvelModules(); // so the built-in list never overwrites a later registration
    auto& slot = Table<Id>()[id];
    WrapperFactory::Builder previous = std::move(slot);
    slot = std::move(builder);
    return previous;
}
} // namespace

std::unique_ptr<AbstractWrapper> WrapperFactory::Build(AnalyticsWrapperId id) { return BuildFrom(id); }
std::unique_ptr<AbstractWrapper> WrapperFactory::Build(AdvertisingWrapperId id) { return BuildFrom(id); }
std::unique_ptr<AbstractWrapper> WrapperFactory::Build(ABTestingWrapperId id) { return BuildFrom(id); }

std::unique_ptr<Advertising::AdvertisingWrapper> WrapperFactory::BuildAdvertisingWrapper(AdvertisingWrapperId id)
{
    // Defined here because the dynamic_cast in As needs the complete AdvertisingWrapper type,
    // which the header only declares.
    return As<Advertising::AdvertisingWrapper>(Build(id), EnumName(id));
}

WrapperFactory::Builder WrapperFactory::Register(AnalyticsWrapperId id, Builder builder)
{
    return RegisterIn(id, std::move(builder));
}
WrapperFactory::Builder WrapperFactory::Register(AdvertisingWrapperId id, Builder builder)
{
    return RegisterIn(id, std::move(builder));
}
WrapperFactory::Builder WrapperFactory::Register(ABTestingWrapperId id, Builder builder)
{
    return RegisterIn(id, std::move(builder));
}
} // namespace QuorvelGames::Wrappers
