// Every JSON settings reader on mutated text: the first byte picks the reader (toolkit
// configuration, remote configuration, the data dir's ad network settings, the shop
// catalogue, the unlock list). A bad file ends in a ContentError or in the reader's logged
// fallback; anything else is a finding.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/resources/ContentError.h"
#include "game/meta/ProgressionData.h"
#include "game/meta/ShopData.h"
#include "game/toolkit/QuorvelAdConfig.h"
#include "game/toolkit/QuorvelRemoteConfig.h"
#include "sdk/ads/AdNetworkSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string text(FuzzSupport::AsText(data + 1, size - 1));
    try {
        switch (data[0] % 5) {
        case 0: QuorvelGames::QuorvelAdConfig::Parse(text, "QuorvelAdConfig.json"); break;
        case 1: QuorvelGames::QuorvelRemoteConfig::Parse(text, "QuorvelRemoteConfig.json"); break;
        case 2: Ads::AdNetworkSettings::Parse(text, "ad-network.json"); break;
        case 3: ShopData::Parse(text, "shop.json"); break;
        case 4: ProgressionData::Parse(text, "progression.json"); break;
        }
    } catch (const ContentError&) {}
    return 0;
}
