/*
 * Reads an ad impression's JSON into text fields without throwing: the parser is told to return a
 * discarded value for bad input, which fails the object test, and the caller gets an object with
 * default fields.
 */
#include "game/toolkit/analytics/ImpressionObject.h"

#include <nlohmann/json.hpp>

namespace QuorvelGames::Wrappers::Analytics {
ImpressionObject ImpressionObject::FromJson(std::string_view payload)
{
    ImpressionObject out;
    const nlohmann::json json = nlohmann::json::parse(payload, nullptr, false);
    if (!json.is_object())
        return out;
    // A missing or null member leaves its field alone. Strings are taken without quotes, other
    // values as their JSON text, so the number 0.05 becomes "0.05".
    const auto read = [&json](const char* member, std::string& field) {
        const auto it = json.find(member);
        if (it == json.end() || it->is_null())
            return;
        field = it->is_string() ? it->get<std::string>() : it->dump();
    };
    read("adunit_id", out.adunit_id);
    read("adunit_name", out.adunit_name);
    read("adunit_format", out.adunit_format);
    read("id", out.id);
    read("currency", out.currency);
    read("publisher_revenue", out.publisher_revenue);
    read("network_name", out.network_name);
    read("network_placement_id", out.network_placement_id);
    read("adgroup_id", out.adgroup_id);
    read("adgroup_name", out.adgroup_name);
    read("adgroup_type", out.adgroup_type);
    read("adgroup_priority", out.adgroup_priority);
    read("country", out.country);
    read("precision", out.precision);
    return out;
}
} // namespace QuorvelGames::Wrappers::Analytics
