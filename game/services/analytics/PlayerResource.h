#pragma once
// A resource the player obtained (coins, an item), as the game reports it to analytics.
#include <string>
#include <vector>

namespace Quorvel {
struct PlayerResource {
    int object_id = 0;
    std::string object_name;
    int quantity = 0;
};

// "[" + the resources joined by "," + "]", each {"object_id":N,"object_name":"...","quantity":N}
// with its members in that order; names are escaped as JSON strings.
std::string ConvertResourcesToJSON(const std::vector<PlayerResource>& resources);
} // namespace Quorvel
