#pragma once
// The ad-impression payload of the ad-mediation SDK, read from its JSON by member name.
// Members absent from the JSON stay empty; a member that is a number or a boolean keeps its
// JSON text ("0.008"). Text that is not a JSON object gives an empty impression.
#include <string>
#include <string_view>

namespace QuorvelGames::Wrappers::Analytics {
struct ImpressionObject {
    std::string adunit_id;
    std::string adunit_name;
    std::string adunit_format;
    std::string id;
    std::string currency;
    std::string publisher_revenue;
    std::string network_name;
    std::string network_placement_id;
    std::string adgroup_id;
    std::string adgroup_name;
    std::string adgroup_type;
    std::string adgroup_priority;
    std::string country;
    std::string precision;

    static ImpressionObject FromJson(std::string_view payload);
};
} // namespace QuorvelGames::Wrappers::Analytics
