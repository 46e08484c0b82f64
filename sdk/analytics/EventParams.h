#pragma once
// The parameters of an analytics event: an ordered dictionary from key to a value that is
// none, an int, a float, a bool or a text. Order is the order of first insertion; setting a
// key that is already there replaces its value in place (dictionary indexer semantics), so
// a back-end that adds "tries" twice keeps one entry at its first place.
//
// Shared by the game's analytics back-ends, the toolkit's analytics calls and the local
// service stand-ins, which record exactly what they receive.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace AnalyticsSdk {
class ParamValue {
public:
    using Variant = std::variant<std::monostate, int, float, bool, std::string>;

    ParamValue() = default; // none
    ParamValue(int v) : m_value(v) {}
    ParamValue(float v) : m_value(v) {}
    ParamValue(double v) : m_value(static_cast<float>(v)) {}
    ParamValue(bool v) : m_value(v) {}
    ParamValue(const char* v) : m_value(std::string(v)) {}
    ParamValue(std::string v) : m_value(std::move(v)) {}
    ParamValue(std::string_view v) : m_value(std::string(v)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(m_value); }
    template <typename T>
    bool Is() const
    {
        return std::holds_alternative<T>(m_value);
    }
    // The value as T; only call after Is<T>().
    template <typename T>
    const T& Get() const
    {
        return std::get<T>(m_value);
    }
    const Variant& variant() const { return m_value; }

    // "" for none, decimal for an int, the general numeric format for a float, "True" or
    // "False" for a bool (as the engine family prints booleans), the text itself.
    std::string ToText() const;

    bool operator==(const ParamValue&) const = default;

private:
    Variant m_value;
};

class EventParams {
public:
    using Entry = std::pair<std::string, ParamValue>;

    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries);

    // Replaces the value of `key` in place when present, else appends it.
    void Set(std::string_view key, ParamValue value);
    // None when the key is absent.
    const ParamValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // The keys, in order (tests and traces).
    std::vector<std::string> Keys() const;

    bool operator==(const EventParams&) const = default;

private:
    std::vector<Entry> m_entries;
};
} // namespace AnalyticsSdk
