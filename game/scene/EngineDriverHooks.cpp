// Driver commands over the engine: the preference store, the UI and the input.
#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/scene/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
// Pairs the value with its type name, so that 5 stored as an int can be told from 5 stored as a
// float.
json EntryJson(const PrefEntry& e)
{
    json v;
    switch (e.type) {
    case PrefType::Int: v = e.intValue; break;
    case PrefType::Float: v = e.floatValue; break;
    case PrefType::String: v = e.stringValue; break;
    }
    return {{"type", PrefTypeName(e.type)}, {"value", v}};
}
} // namespace

void InstallEngineHooks()
{
    AddCommand("prefs", "prefs: every stored key with its type and value", [](const Args&, json& reply) {
        // Made an object at once, so an empty store answers {} and not null.
        json keys = json::object();
        for (const PrefEntry& e : PlayerPrefs::Store().Entries())
            keys[e.key] = EntryJson(e);
        reply["prefs"] = std::move(keys);
    });
    AddCommand("pref.set", "pref.set KEY int|float|string VALUE", [](const Args& args, json& reply) {
        // Missing or malformed arguments throw before the store is written.
        const std::string& key = Arg(args, 0, "KEY");
        const std::string& type = Arg(args, 1, "type (int, float or string)");
        const auto t = PrefTypeFromName(type);
        if (!t)
            throw DriverError("type must be int, float or string, got '" + type + "'");
        bool ok = false;
        switch (*t) {
        case PrefType::Int: ok = PlayerPrefs::Store().SetInt(key, ArgInt(args, 2, "VALUE")); break;
        case PrefType::Float: ok = PlayerPrefs::Store().SetFloat(key, ArgFloat(args, 2, "VALUE")); break;
        case PrefType::String: {
            std::string value = Arg(args, 2, "VALUE");
            // Further arguments are joined with single spaces, so `pref.set K string a b` stores
            // "a b".
            for (std::size_t i = 3; i < args.size(); ++i)
                value += " " + args[i];
            ok = PlayerPrefs::Store().SetString(key, value);
            break;
        }
        }
        if (!ok)
            throw DriverError("the store refused the write of '" + key + "'");
        reply["key"] = key;
        // Read back from the store, so the reply shows what it now holds. The dereference relies
        // on the check above: only after a successful write is the key sure to have an entry.
        reply.update(EntryJson(*PlayerPrefs::Store().Entry(key)));
    });
    AddCommand("pref.delete", "pref.delete KEY", [](const Args& args, json& reply) {
        const std::string& key = Arg(args, 0, "KEY");
        // Asked before the delete, since afterwards the answer would be false for a key that had
        // existed.
        reply["existed"] = PlayerPrefs::Store().HasKey(key);
        PlayerPrefs::Store().DeleteKey(key);
        reply["key"] = key;
    });
}
} // namespace DriverHooks
