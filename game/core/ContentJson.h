#pragma once
// Shared reading of content JSON for the asset loaders: objects with known fields only,
// enumeration names, ranged numbers, colours, sprites, vectors and references to other
// content files. Every failure throws ContentError naming the file, the JSON pointer of the
// offending value and what was expected there.
//
// Heavy (pulls in nlohmann/json through JsonAsset.h): include it from loader sources only.
#include <glm/vec2.hpp>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonAsset.h"
#include "game/core/MinMax.h"

namespace ContentJson {

using Resources::JsonReader;

// `reader` must hold an object whose members are all in `known`; members whose name starts
// with "_" are designer notes and are ignored. `assetName` names the asset in messages
// ("a GameData field (...)").
void RequireObject(const JsonReader& reader, std::string_view assetName, std::initializer_list<std::string_view> known);

// Inclusive or exclusive bounds for numbers, described in messages.
struct NumberRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;

    static NumberRange Any() { return {}; }
    static NumberRange AtLeast(double v) { return {v, std::numeric_limits<double>::infinity(), false}; }
    static NumberRange Above(double v) { return {v, std::numeric_limits<double>::infinity(), true}; }
    static NumberRange Between(double lo, double hi) { return {lo, hi, false}; }

    bool Contains(double v) const;
    std::string Describe(bool wholeNumber) const;
};

// Required members (missing: ContentError at the object).
float ReadFloat(const JsonReader& object, std::string_view key, NumberRange range = {});
int ReadInt(const JsonReader& object, std::string_view key, NumberRange range = {});
bool ReadBool(const JsonReader& object, std::string_view key);
std::string ReadString(const JsonReader& object, std::string_view key, bool allowEmpty = false);
// Optional members: `fallback` when absent; a present member is checked like a required one.
float ReadFloat(const JsonReader& object, std::string_view key, float fallback, NumberRange range);
int ReadInt(const JsonReader& object, std::string_view key, int fallback, NumberRange range);
bool ReadBool(const JsonReader& object, std::string_view key, bool fallback);

// Values.
std::string ReadNonEmptyString(const JsonReader& value);
std::vector<std::string> ReadStringList(const JsonReader& array, bool allowEmptyStrings = false);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components from 0 to 1.
Color ReadColor(const JsonReader& value);
// "name" (drawn procedurally by that name) or {"name": ..., "texture": resource path}.
SpritePtr ReadSprite(const JsonReader& value);
// "name" (a procedural texture) or {"name": ..., "path": resource path of an image}.
TexturePtr ReadTexture(const JsonReader& value);
// [x, y]
glm::vec2 ReadVec2(const JsonReader& value);
// {"min": ..., "max": ...}, whole numbers of at least 0 with min <= max.
MinMaxInt ReadMinMaxInt(const JsonReader& value);
// A content file name relative to the data folder ("days/day01.json"), in normal form:
// relative, inside the data folder, ending in ".json". `what` names the file kind.
std::string ReadFileReference(const JsonReader& value, std::string_view what);

// Enumeration names, e.g. ReadEnum<ProductId>(r, "ProductId").
template <NamedEnum E>
E ReadEnum(const JsonReader& value, std::string_view enumName)
{
    if (!value.value().is_string())
        value.Fail("expected a " + std::string(enumName) + " name");
    const std::string& name = value.value().get_ref<const std::string&>();
    // Content names enumerations by the thousand: a name is compared only with those that
    // start with its letter.
    for (const auto& [e, n] : EnumTable<E>::entries)
        if (name.empty() ? n[0] == '\0' : n[0] == name[0] && name == n)
            return e;
    value.Fail("expected a " + std::string(enumName) + " name (\"" + name + "\" is not one)");
}

template <NamedEnum E>
std::vector<E> ReadEnumList(const JsonReader& array, std::string_view enumName)
{
    std::vector<E> values;
    const std::size_t n = array.Size();
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        values.push_back(ReadEnum<E>(array.At(i), enumName));
    return values;
}

} // namespace ContentJson
