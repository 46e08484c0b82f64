/*
 * Serialises one impression record to compact JSON text, writing empty members too, as empty
 * strings.
 */
#include "sdk/ads/ImpressionData.h"

#include <nlohmann/json.hpp>

namespace Ads {
std::string ImpressionData::ToJson() const
{
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys by name.
    nlohmann::ordered_json json;
    json["adunit_id"] = adunit_id;
    json["adunit_name"] = adunit_name;
    json["adunit_format"] = adunit_format;
    json["id"] = id;
    json["currency"] = currency;
    json["publisher_revenue"] = publisher_revenue;
    json["network_name"] = network_name;
    json["network_placement_id"] = network_placement_id;
    json["adgroup_id"] = adgroup_id;
    json["adgroup_name"] = adgroup_name;
    json["adgroup_type"] = adgroup_type;
    json["adgroup_priority"] = adgroup_priority;
    json["country"] = country;
    json["precision"] = precision;
    // Throws when a member is not valid UTF-8.
    return json.dump();
}
} // namespace Ads
