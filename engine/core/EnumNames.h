#pragma once
// Names of enumeration values as text (save keys, analytics, logs, content files).
// An enumeration opts in by specialising EnumTable with its (value, name) pairs:
//
//   template <> struct EnumTable<GameState> {
//       static constexpr std::pair<GameState, const char*> entries[] = {{GameState::MENU, "MENU"}, ...};
//   };
//
// Then EnumName(GameState::MENU) == "MENU" and EnumFromName<GameState>("MENU") holds it.
// A value without a name prints as its number, as the engine family does.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <typename E>
struct EnumTable; // specialised per enumeration

template <typename E>
concept NamedEnum = requires { EnumTable<E>::entries; };

template <NamedEnum E>
std::string EnumName(E value)
{
    for (const auto& [v, name] : EnumTable<E>::entries)
        if (v == value)
            return name;
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name)
{
    for (const auto& [v, n] : EnumTable<E>::entries)
        if (name == n)
            return v;
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::size_t EnumCount()
{
    return std::size(EnumTable<E>::entries);
}
