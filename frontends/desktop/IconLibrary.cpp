/*
 * Turns a picture name into the path of a PNG file. Resolve splits alternatives at the bar, then
 * sends emoji names to EmojiFile and the rest to Resources::Locate. EmojiFile reduces code points
 * or a short name to a file stem and tries the rendered picture, then the icon package. The
 * short-name table and the installed folder are worked out once and kept.
 */
#include "frontends/desktop/IconLibrary.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/scene/GameApp.h"

namespace {
bool IsCodePoints(std::string_view s)
{
    // An empty name is refused, and inner dashes join several code points: "1f37d-fe0f" passes,
    // "-1f37d" does not.
    if (s.empty() || s.size() > 64)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-'))
            return false;
    return s.front() != '-' && s.back() != '-';
}

bool IsShortName(std::string_view s)
{
    // Neither a dot nor a slash passes, so a name cannot point outside the icon folder. Capitals
    // are refused here, unlike in code points.
    if (s.empty() || s.size() > 64)
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-'))
            return false;
    return true;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// short name -> file stem, from the package's emoji.json (two levels above the icons).
const std::unordered_map<std::string, std::string>& ShortNames()
{
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> names;
        // Three steps up from emoji-datasource-twitter/img/twitter/64 is the package folder. The
        // table keeps the folder that was in force on first use.
        const auto file = IconLibrary::IconDir().parent_path().parent_path().parent_path() / "emoji.json";
        std::ifstream in(file);
        if (!in)
            return names;
        // With exceptions turned off, broken JSON gives a discarded value, which is not an array
        // and so ends in the warning below.
        const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
        if (!list.is_array()) {
            Log::Warning("icons: " + file.string() + " is not the emoji list the icon package ships");
            return names;
        }
        for (const auto& e : list) {
            if (!e.is_object() || !e.contains("image") || !e["image"].is_string())
                continue;
            // The image name without its extension: "1f34c.png" becomes "1f34c".
            std::string stem = e["image"].get<std::string>();
            if (stem.size() > 4)
                stem.resize(stem.size() - 4); // ".png"
            // One emoji may have several short names. emplace keeps the first stem if a name turns
            // up twice.
            if (e.contains("short_names") && e["short_names"].is_array())
                for (const auto& n : e["short_names"])
                    if (n.is_string())
                        names.emplace(n.get<std::string>(), stem);
        }
        return names;
    }();
    return table;
}
} // namespace

namespace IconLibrary {
std::filesystem::path IconDir()
{
    // The environment is read on every call and wins over both folders below; an empty value
    // counts as unset.
    if (const char* env = std::getenv("AS_ICON_DIR"); env && *env)
        return env;
    // An installed game carries the icon package's pictures beside its content.
    static const std::filesystem::path installed = [] {
        const std::filesystem::path share = GameApp::InstalledDataDir();
        const std::filesystem::path dir = share / "icons/emoji-datasource-twitter/img/twitter/64";
        std::error_code ec;
        // An empty path means there is no installed copy, and the build's own AS_ICON_DIR is used.
        return !share.empty() && std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
    }();
    return installed.empty() ? std::filesystem::path(AS_ICON_DIR) : installed;
}

bool HasIcons()
{
    std::error_code ec;
    return std::filesystem::is_directory(IconDir(), ec);
}

std::optional<std::filesystem::path> EmojiFile(std::string_view codeOrName)
{
    std::error_code ec;
    std::string stem;
    if (IsCodePoints(codeOrName)) {
        // Stems are looked up in lower case, so "1F34C" finds 1f34c.png.
        stem = Lower(codeOrName);
    } else if (IsShortName(codeOrName)) {
        auto it = ShortNames().find(std::string(codeOrName));
        if (it == ShortNames().end())
            return std::nullopt;
        stem = it->second;
    } else {
        return std::nullopt;
    }
    // The sharp 3D picture first; the set-up renders one for every emoji the game names.
    const std::filesystem::path sharp = Resources::ResourceRoot() / "Icons/generated/emoji" / (stem + ".png");
    if (std::filesystem::is_regular_file(sharp, ec))
        return sharp;
    const std::filesystem::path dir = IconDir();
    std::filesystem::path file = dir / (stem + ".png");
    if (std::filesystem::is_regular_file(file, ec))
        return file;
    // A bare code such as "2702" finds 2702-fe0f.png here.
    file = dir / (stem + "-fe0f.png");
    if (std::filesystem::is_regular_file(file, ec))
        return file;
    return std::nullopt;
}

std::optional<std::filesystem::path> Resolve(std::string_view path, std::string& why)
{
    // The split is at the first bar and the rest recurses: "A|B|C" tries A, then "B|C". If nothing
    // resolves, `why` holds the last reason; after a later success it may still hold an earlier
    // one.
    if (const std::size_t bar = path.find('|'); bar != std::string_view::npos) {
        if (auto file = Resolve(path.substr(0, bar), why))
            return file;
        return Resolve(path.substr(bar + 1), why);
    }
    if (path.substr(0, kEmojiPrefix.size()) == kEmojiPrefix) {
        const std::string_view code = path.substr(kEmojiPrefix.size());
        // EmojiFile would refuse such a name too, but without a reason, so the check is made here
        // for the message.
        if (!IsCodePoints(code) && !IsShortName(code)) {
            why = "'" + std::string(code) + "' is neither emoji code points nor a short name";
            return std::nullopt;
        }
        if (auto file = EmojiFile(code))
            return file;
        why = HasIcons() ? "no icon '" + std::string(code) + "' in " + IconDir().string()
                         : "the icon package is not installed (" + IconDir().string() + "; run scripts/setup.sh)";
        return std::nullopt;
    }
    if (auto file = Resources::Locate(path, {".png"}))
        return file;
    why = "no picture '" + std::string(path) + ".png' under " + Resources::ResourceRoot().string();
    return std::nullopt;
}
} // namespace IconLibrary
