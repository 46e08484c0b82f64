/*
 * Reads the remote keys and their default values from JSON into four typed arrays. Parse refuses
 * unknown members first, then runs ReadArray once per array with a small function that reads the
 * matching type. One set of ids is handed through all four calls, which is what makes a key unique
 * across the whole asset.
 */
#include "game/toolkit/QuorvelRemoteConfig.h"

#include <set>

#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

namespace QuorvelGames {
namespace {
// Appends one array's entries to `out`. An absent array leaves `out` empty and is no error, but an
// entry that is present needs both its id and its default value.
template <typename Value, typename Read>
void ReadArray(const Resources::JsonReader& root, const char* name, std::vector<Value>& out, std::set<std::string>& ids,
               Read read)
{
    if (!root.Has(name))
        return;
    const Resources::JsonReader array = root.At(name);
    for (std::size_t i = 0; i < array.Size(); ++i) {
        const Resources::JsonReader entry = array.At(i);
        Value value;
        value.id = entry.At("id").String();
        if (value.id.empty())
            entry.At("id").Fail("expected a non-empty remote key");
        // The second part of insert's result is false when the id was already in the set. A key
        // "speed" under floatValues and again under intValues therefore fails at the second one.
        if (!ids.insert(value.id).second)
            entry.At("id").Fail("expected a key not used before, \"" + value.id + "\" is already declared");
        value.defaultValue = read(entry.At("defaultValue"));
        out.push_back(std::move(value));
    }
}
} // namespace

QuorvelRemoteConfig QuorvelRemoteConfig::Parse(std::string_view text, const std::string& origin)
{
    const nlohmann::json json = Resources::ParseJson(text, origin);
    const Resources::JsonReader root(json, origin);
    if (!json.is_object())
        root.Fail("expected an object with stringValues, floatValues, intValues and booleanValues");
    for (const auto& [key, value] : json.items())
        if (key != "stringValues" && key != "floatValues" && key != "intValues" && key != "booleanValues")
            root.At(key).Fail("unknown member \"" + key + "\"");

    QuorvelRemoteConfig config;
    std::set<std::string> ids;
    ReadArray(root, "stringValues", config.stringValues, ids,
              [](const Resources::JsonReader& r) { return r.String(); });
    ReadArray(root, "floatValues", config.floatValues, ids, [](const Resources::JsonReader& r) { return r.Float(); });
    ReadArray(root, "intValues", config.intValues, ids, [](const Resources::JsonReader& r) { return r.Int(); });
    ReadArray(root, "booleanValues", config.booleanValues, ids,
              [](const Resources::JsonReader& r) { return r.Bool(); });
    return config;
}

// A resource that does not exist gives nullopt, while one with bad content throws from Parse, so
// callers can tell the two apart.
std::optional<QuorvelRemoteConfig> QuorvelRemoteConfig::Load(std::string_view resourcePath)
{
    const auto file = Resources::Locate(resourcePath, {".json", ".txt"});
    if (!file)
        return std::nullopt;
    return Parse(Resources::ReadLocatedFile(*file), file->string());
}
} // namespace QuorvelGames
