#pragma once
// The toolkit's callback types. Every toolkit event is one of these multicast lists:
// subscribers are added and removed by (object, member) pair or by handle, a raise calls
// them in subscription order, and raising one with no subscribers does nothing. The whole
// toolkit runs on the main thread, so subscribing needs no locking.
#include "engine/core/Event.h"
#include "game/toolkit/AdvertisingType.h"

namespace QuorvelGames {
namespace Wrappers {
class AbstractWrapper;
}

struct Events {
    // (wrapper)
    using OnWrapperEvent = Event<Wrappers::AbstractWrapper*>;
    // (wrapper, ad type)
    using OnWrapperAdvertisingEvent = Event<Wrappers::AbstractWrapper*, AdvertisingType>;
    using OnQuorvelToolkitEvent = Event<>;
    using OnCMPEvent = Event<>;
    // (ad type)
    using OnAdvertisingEvent = Event<AdvertisingType>;
};
} // namespace QuorvelGames
