#pragma once
// What the SDK reports for each impression: fourteen text members, written as a JSON
// object with the members in this order (every value a JSON string).
#include <string>

namespace Ads {
struct ImpressionData {
    std::string adunit_id;
    std::string adunit_name;
    std::string adunit_format; // "Banner", "Fullscreen" or "Rewarded Video"
    std::string id;            // the impression's own id
    std::string currency;
    std::string publisher_revenue; // a decimal number as text
    std::string network_name;
    std::string network_placement_id;
    std::string adgroup_id;
    std::string adgroup_name;
    std::string adgroup_type;
    std::string adgroup_priority;
    std::string country;
    std::string precision; // "exact", "estimated", "publisher_defined" or "undisclosed"

    std::string ToJson() const;
};
} // namespace Ads
