#pragma once
// A resource the player obtained, as reported to analytics.
#include <string>

namespace QuorvelGames {
struct PlayerResource {
    int object_id = 0;
    std::string object_name;
    int quantity = 0;
};
} // namespace QuorvelGames
