#pragma once
// A resource the player obtained (coins, an item), as the game reports it to analytics (the
// toolkit's type), and its JSON form.
#include <string>
#include <vector>

#include "game/toolkit/PlayerResource.h"

namespace Quorvel {
using QuorvelGames::PlayerResource;

// "[" + the resources joined by "," + "]", each {"object_id":N,"object_name":"...","quantity":N}
// with its members in that order; names are escaped as JSON strings.
std::string ConvertResourcesToJSON(const std::vector<PlayerResource>& resources);
} // namespace Quorvel
