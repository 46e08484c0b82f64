#pragma once
// The reports advertising wrappers send to the analytics module: each ad request and each
// impression (the SDK's impression JSON, with the placement and detail of the ad shown).
// The analytics module implements this next to its AbstractHelper base; the toolkit hands
// it out as QuorvelToolkit::AdReports() (none while there is no analytics module).
#include <string>

#include "game/toolkit/AdvertisingType.h"

namespace QuorvelGames {
class AdTracking {
public:
    virtual ~AdTracking() = default;
    virtual void TrackAdRequest(AdvertisingType type, const std::string& adUnit) = 0;
    virtual void TrackAdImpression(const std::string& payload, const std::string& placement,
                                   const std::string& detail) = 0;
};
} // namespace QuorvelGames
