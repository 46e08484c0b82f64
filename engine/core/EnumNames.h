#pragma once
// Names of enumeration values as text (save keys, analytics, logs, content files).
// Each enumeration is written once, as a list macro that names every value as
// X(NAME, VALUE) or, where its text is not the identifier, X(NAME, VALUE, "text"). The
// enumeration's members and its name table both come from the list:
//
//   namespace Weather {
//   #define SKY_LIST(X) X(Clear, 0) X(Cloudy, 1) X(Storm, 5, "storm")
//   enum class Sky { SKY_LIST(ENUM_MEMBER) };
//   }
//   NAMED_ENUM(Weather::Sky, SKY_LIST); // at global scope, the type qualified
//   #undef SKY_LIST                     // unless another list shares it
//
// Then EnumName(Sky::Storm) == "storm", EnumFromName<Sky>("Cloudy") holds Cloudy and
// EnumCount<Sky>() == 3. A value without a name prints as its number, as the engine family
// does.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <typename E>
struct EnumTable; // specialised per enumeration, by NAMED_ENUM

#define ENUM_MEMBER(name, value, ...) name = value,
#define ENUM_NAME_TEXT_(text, ...) text
#define ENUM_NAME_ENTRY_(name, value, ...) {E::name, ENUM_NAME_TEXT_(__VA_ARGS__ __VA_OPT__(, ) #name)},
#define NAMED_ENUM(Type, LIST)                                                                                         \
    template <>                                                                                                        \
    struct EnumTable<Type> {                                                                                           \
        using E = Type;                                                                                                \
        static constexpr std::pair<E, const char*> entries[] = {LIST(ENUM_NAME_ENTRY_)};                               \
    }

template <typename E>
concept NamedEnum = requires
{
    EnumTable<E>::entries;
};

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
