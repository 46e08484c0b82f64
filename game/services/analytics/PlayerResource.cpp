/*
 * Builds the JSON text by hand, which fixes the member order, and leaves only the escaping of
 * names to the JSON library.
 */
#include "game/services/analytics/PlayerResource.h"

#include <nlohmann/json.hpp>

namespace Quorvel {
std::string ConvertResourcesToJSON(const std::vector<PlayerResource>& resources)
{
    std::string out = "[";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const PlayerResource& r = resources[i];
        if (i > 0)
            out += ",";
        // With the replace handler, invalid UTF-8 in a name becomes U+FFFD; the default handler
        // would throw.
        out += "{\"object_id\":" + std::to_string(r.object_id) + ",\"object_name\":" +
               nlohmann::json(r.object_name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               ",\"quantity\":" + std::to_string(r.quantity) + "}";
    }
    return out + "]";
}
} // namespace Quorvel
