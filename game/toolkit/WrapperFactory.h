#pragma once
// Builds SDK wrappers from the ids chosen on the toolkit's scene object. Each wrapper class
// registers a builder for its id (the list is in QuorvelModules.cpp); an id without one
// logs the warning "Unknown wrapper : " + the id's name and builds nothing, and the module
// goes on with the wrappers that were built.
//
// The typed builders answer the module's own wrapper base, which the analytics and A/B
// modules define in their folders under the names declared below; a registered wrapper
// that is not of that base is refused with a warning.
#include <functional>
#include <memory>

#include "engine/core/EnumNames.h"
#include "game/toolkit/AbstractWrapper.h"
#include "game/toolkit/QuorvelDebug.h"
#include "game/toolkit/WrapperIds.h"

namespace QuorvelGames::Wrappers {
namespace Analytics {
class AnalyticsWrapper;
}
namespace Advertising {
class AdvertisingWrapper;
}
namespace ABTesting {
class ABTestingWrapper;
}

class WrapperFactory {
public:
    using Builder = std::function<std::unique_ptr<AbstractWrapper>()>;

    template <typename W = Analytics::AnalyticsWrapper>
    static std::unique_ptr<W> BuildAnalyticsWrapper(AnalyticsWrapperId id)
    {
        return As<W>(Build(id), EnumName(id));
    }
    static std::unique_ptr<Advertising::AdvertisingWrapper> BuildAdvertisingWrapper(AdvertisingWrapperId id);
    template <typename W = ABTesting::ABTestingWrapper>
    static std::unique_ptr<W> BuildABTestingWrapper(ABTestingWrapperId id)
    {
        return As<W>(Build(id), EnumName(id));
    }

    // Untyped: any wrapper registered for the id (with the unknown-id warning).
    static std::unique_ptr<AbstractWrapper> Build(AnalyticsWrapperId id);
    static std::unique_ptr<AbstractWrapper> Build(AdvertisingWrapperId id);
    static std::unique_ptr<AbstractWrapper> Build(ABTestingWrapperId id);

    // Registration; each answers the builder it replaces (empty when none), so a test can
    // put it back.
    static Builder Register(AnalyticsWrapperId id, Builder builder);
    static Builder Register(AdvertisingWrapperId id, Builder builder);
    static Builder Register(ABTestingWrapperId id, Builder builder);

private:
    template <typename W>
    static std::unique_ptr<W> As(std::unique_ptr<AbstractWrapper> wrapper, const std::string& name)
    {
        if (!wrapper)
            return nullptr;
        if (dynamic_cast<W*>(wrapper.get()))
            return std::unique_ptr<W>(static_cast<W*>(wrapper.release()));
        QuorvelDebug::LogWarning("Wrapper " + name + " is not a wrapper of this module, left out");
        return nullptr;
    }
};
} // namespace QuorvelGames::Wrappers
