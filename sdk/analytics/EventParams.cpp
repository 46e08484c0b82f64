/*
 * Turns parameter values into text and keeps event parameters in a vector searched from the front,
 * which preserves insertion order at the cost of a linear scan per lookup. The list constructor
 * also goes through Set, so a key repeated in the list keeps its first place and takes its last
 * value.
 */
#include "sdk/analytics/EventParams.h"

#include "engine/core/NumberFormat.h"

namespace AnalyticsSdk {
std::string ParamValue::ToText() const
{
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FormatNumber(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, m_value);
}

EventParams::EventParams(std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries)
        Set(e.first, e.second);
}

void EventParams::Set(std::string_view key, ParamValue value)
{
    // Setting a=1, b=2, a=3 leaves a=3, b=2.
    for (Entry& e : m_entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::string(key), std::move(value));
}

// The pointer refers into the vector, so a later Set that appends may invalidate it.
const ParamValue* EventParams::Find(std::string_view key) const
{
    for (const Entry& e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

std::vector<std::string> EventParams::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        keys.push_back(e.first);
    return keys;
}
} // namespace AnalyticsSdk
