/*
 * Loads one JSON table of texts for the chosen language and answers lookups by id from it, picking
 * plural forms and filling in variables; pictures are looked up on disk at each request instead.
 * The language codes must be set before LoadTranslationFile runs, since they decide which file it
 * reads: Awake sets both, and UseLanguage changes the requested one and loads again. The GetText
 * overloads end in the one taking a vector, which reads the table and passes the text through
 * ReplaceVariables. Lookups also go to a process-wide record when the environment asks for it.
 */
#include "game/meta/TranslationManager.h"

#include "engine/scene/Scene.h"
#include "game/meta/AbstractTranslated.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/platform/Application.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

namespace {

// A value's text read as a number the way the plural rule needs it: the whole text (spaces
// around it allowed) must be a number.
bool ParsesAsNumberAbove1(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars takes a minus sign but no leading plus, so "+3" would be refused without
    // this step.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing text: "3 coins" stops at the space and is no number. "1"
    // gives false and "1.5" gives true; a number too large for a double sets ec and gives false.
    return ec == std::errc() && end == text.data() + text.size() && number > 1.0;
}

// JSON pointer of an object member ("~" and "/" escaped).
std::string MemberPointer(std::string_view key)
{
    std::string pointer = "/";
    // Escaping in a single pass keeps the "~" of an added escape from being escaped again: "a/b~c"
    // becomes "/a~1b~0c".
    for (char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
    return pointer;
}

// Width and height from a PNG's header, or none when the file is not a PNG.
std::optional<glm::vec2> PngSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width and height with 4 each. A shorter file fails the read below.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (header[i] != kSignature[i])
            return std::nullopt;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return std::nullopt;
    // PNG stores numbers with the highest byte first, so bytes 0, 0, 1, 0 read as 256. The casts
    // come before the shifts because a plain byte would be promoted to a signed int, which a shift
    // by 24 can overflow.
    auto readBigEndian = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(header[at]) << 24) | (static_cast<std::uint32_t>(header[at + 1]) << 16) |
               (static_cast<std::uint32_t>(header[at + 2]) << 8) | static_cast<std::uint32_t>(header[at + 3]);
    };
    const std::uint32_t width = readBigEndian(16);
    const std::uint32_t height = readBigEndian(20);
    if (width == 0 || height == 0)
        return std::nullopt;
    return glm::vec2(static_cast<float>(width), static_cast<float>(height));
}

// The record of asked ids (see the header): one file per process, so test processes running
// side by side never share one; each line is written whole and at once, so a process that is
// killed leaves complete lines.
thread_local int t_outsideLookups = 0;

// The set of lines already written and the stream they go to, shared by all threads of the
// process.
class AskedIdRecord {
public:
    static void Add(std::string_view id, const std::string& table)
    {
        // Built at the first lookup of the process, so the environment variable is read once and a
        // later change to it has no effect.
        static AskedIdRecord record;
        if (!record.m_out.is_open() || t_outsideLookups > 0)
            return;
        // The table is part of the line, so an id asked of two tables gives two lines and one
        // asked twice of the same table gives one.
        std::string line = std::string(id) + '\t' + table + '\n';
        // The lock covers both the set and the stream, so lines from two threads cannot mix. The
        // stream is opened in the constructor alone, which is why the test above can do without
        // it.
        const std::lock_guard<std::mutex> lock(record.m_mutex);
        if (record.m_seen.insert(line).second)
            record.m_out << line << std::flush;
    }

private:
    AskedIdRecord()
    {
        const char* folder = std::getenv("AS_TRANSLATION_ID_LOG");
        if (!folder || !*folder)
            return;
        std::error_code error;
        // The error code overload does not throw: if the folder cannot be made, the file does not
        // open and Add returns early from then on.
        std::filesystem::create_directories(folder, error);
        std::random_device random;
        const std::string name = "asked-" + std::to_string(random()) + "-" + std::to_string(random()) + ".tsv";
        m_out.open(std::filesystem::path(folder) / name, std::ios::app);
    }

    std::ofstream m_out;
    std::mutex m_mutex;
    std::set<std::string> m_seen;
};

} // namespace

// --- TranslationValue ------------------------------------------------------------------------

TranslationValue::TranslationValue(int value) : m_text(std::to_string(value)) {}
TranslationValue::TranslationValue(float value) : m_text(FormatNumber(value)) {}
TranslationValue::TranslationValue(double value) : m_text(FormatNumber(value)) {}

// --- loading ---------------------------------------------------------------------------------------

void TranslationManager::Awake()
{
    SingletonMB<TranslationManager>::Awake();
    // A duplicate stops here without loading a table, so its IsReady stays false.
    if (IsDuplicate())
        return;
    m_isReady = false;
    m_translations.clear();
    m_requestedLangCode = GetIsoStringFromLang(Application::systemLanguageName());
    m_fallbackLangCode = "en";
    LoadTranslationFile();
    m_isReady = true;
}

// Everything is cleared first, so a failed load leaves an empty table and not the texts of the
// previous language.
void TranslationManager::LoadTranslationFile()
{
    m_translations.clear();
    m_rawTranslation.clear();
    m_loadedPath.clear();
    m_loadedFile.clear();
    std::optional<std::filesystem::path> file;
    std::string path;
    // The fallback steps in only when the requested file is missing; a file that exists but does
    // not parse ends in the catch below, without trying English.
    for (const std::string& code : {m_requestedLangCode, m_fallbackLangCode}) {
        path = GetPathFromCode(code);
        file = Resources::Locate(path);
        if (file)
            break;
    }
    if (!file) {
        Log::Warning("No translation file found");
        return;
    }
    try {
        m_rawTranslation = Resources::ReadLocatedFile(*file);
        m_translations = ParseTable(m_rawTranslation, file->string());
        // Set after the parse has succeeded, so LoadedPath stays empty when the file was found but
        // refused.
        m_loadedPath = path;
        m_loadedFile = file->string();
    } catch (const ContentError& error) {
        // The game goes on without texts (every id shows "MISSING"); the message names the
        // file and the place. The start-up content check (ValidateTables) refuses such a file.
        Log::Error(std::string("[TranslationManager] ") + error.what());
        m_translations.clear();
    }
}

void TranslationManager::UseLanguage(std::string_view code)
{
    // The code is not checked against the supported ones: an unknown "xx" is kept as the requested
    // code, while the texts come from the fallback table.
    m_requestedLangCode = code.empty() ? GetIsoStringFromLang(Application::systemLanguageName()) : std::string(code);
    LoadTranslationFile();
    // The labels read the new table, so the load must come first. Without a scene they are
    // skipped, but the event below is still raised, last, when the labels are already redone.
    if (Scene* owner = scene())
        for (AbstractTranslated* label : owner->FindObjectsOfType<AbstractTranslated>(true))
            label->Translate();
    OnLanguageChanged.Raise();
}

TranslationManager::Table TranslationManager::ParseTable(std::string_view text, const std::string& origin, bool strict)
{
    nlohmann::json root = Resources::ParseJson(text, origin);
    if (!root.is_object())
        throw ContentError(origin, "", "expected a JSON object mapping translation ids to texts");
    Table table;
    // The document's members come in key order already: each text goes to the end, moved.
    for (auto& [id, value] : root.get_ref<nlohmann::json::object_t&>()) {
        if (!value.is_string()) {
            ContentError error(origin, MemberPointer(id),
                               "expected the text of translation id \"" + id + "\" as a string");
            // For {"a": "x", "b": 3} the strict parse throws at "/b", while the lenient one logs
            // the same message and returns a table with "a" alone.
            if (strict)
                throw error;
            Log::Error(std::string("[TranslationManager] ") + error.what());
            continue;
        }
        table.emplace_hint(table.end(), id, std::move(value.get_ref<std::string&>()));
    }
    return table;
}

void TranslationManager::ValidateTables(std::string_view filePrefix)
{
    for (const std::string& code : SupportedLangCodes()) {
        const std::string path = GetPathFromCode(code, filePrefix);
        const std::optional<std::filesystem::path> file = Resources::Locate(path);
        // A missing table is an error here, whereas LoadTranslationFile would quietly read the
        // English one.
        if (!file)
            throw ContentError((Resources::ResourceRoot() / path).string() + ".json", "",
                               "expected the translation table of \"" + code + "\" (the file does not exist)");
        // The returned table is dropped; the call is made for the exceptions it throws.
        ParseTable(Resources::ReadLocatedFile(*file), file->string(), true);
    }
}

// --- the rules ----------------------------------------------------------------------------------------

std::string TranslationManager::GetIsoStringFromLang(std::string_view language)
{
    // Names are compared exactly, case included, so "german" gives "en". English needs no entry,
    // being the default. A language added here also belongs in SupportedLangCodes, or
    // ValidateTables will not check its table.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kCodes{{
        {"German", "de"},
        {"French", "fr"},
        {"Italian", "it"},
        {"Portuguese", "pt"},
        {"Russian", "ru"},
        {"Spanish", "es"},
    }};
    for (const auto& [name, code] : kCodes)
        if (name == language)
            return std::string(code);
    return "en";
}

const std::vector<std::string>& TranslationManager::SupportedLangCodes()
{
    static const std::vector<std::string> kCodes{"en", "fr", "de", "es", "it", "pt", "ru"};
    return kCodes;
}

// Code "fr" with prefix "demo" gives "Translation/locales/fr/demo-fr", and without a prefix
// "Translation/locales/fr/fr". The extension is left off.
std::string TranslationManager::GetPathFromCode(std::string_view code, std::string_view filePrefix)
{
    std::string path = "Translation/locales/";
    path += code;
    path += '/';
    if (!filePrefix.empty()) {
        path += filePrefix;
        path += '-';
    }
    path += code;
    return path;
}

std::string TranslationManager::GetSpritePath(std::string_view id, std::string_view code)
{
    std::string path = "Translation/images/";
    path += id;
    path += '/';
    path += id;
    path += '_';
    path += code;
    return path;
}

std::vector<std::string> TranslationManager::FindVariables(std::string_view text)
{
    // Leftmost, non-overlapping matches of "%([^ ]+)": the "+" is greedy, so a match runs
    // to the next space or the end of the text.
    std::vector<std::string> matches;
    std::size_t i = 0;
    while (i < text.size()) {
        // A "%" at the end of the text or before a space is plain text: "50% off %name!" yields
        // just "%name!".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] != ' ') {
            std::size_t end = text.find(' ', i + 1);
            if (end == std::string_view::npos)
                end = text.size();
            matches.emplace_back(text.substr(i, end - i));
            // Scanning goes on at the space, so "%a%b" is one match and not two.
            i = end;
        } else {
            ++i;
        }
    }
    return matches;
}

std::string TranslationManager::ReplaceVariables(std::string_view input, const std::vector<TranslationValue>& variables)
{
    std::string text(input);
    // Without values the text comes back with its variables still written out, unlike a list that
    // is too short, which blanks the rest.
    if (variables.empty())
        return text;
    const std::vector<std::string> matches = FindVariables(input);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const std::string& match = matches[i];
        // For "%a of %b" with the single value 3, the first pass gives "3 of %b" and the second,
        // having no value left, "3 of ".
        const std::string replacement = i < variables.size() ? variables[i].Text() : std::string();
        // Every occurrence of the match in the current text, left to right, never rescanning
        // a replacement (so a value that itself holds the match cannot loop).
        std::string replaced;
        std::size_t from = 0;
        for (std::size_t at = text.find(match); at != std::string::npos; at = text.find(match, from)) {
            replaced.append(text, from, at - from);
            replaced += replacement;
            from = at + match.size();
        }
        replaced.append(text, from, std::string::npos);
        text = std::move(replaced);
    }
    return text;
}

// --- texts ------------------------------------------------------------------------------------------------

std::string TranslationManager::GetText(std::string_view id) const
{
    return GetText(id, std::vector<TranslationValue>{});
}
std::string TranslationManager::GetText(std::string_view id, int value) const
{
    return GetText(id, std::vector<TranslationValue>{value});
}
std::string TranslationManager::GetText(std::string_view id, float value) const
{
    return GetText(id, std::vector<TranslationValue>{value});
}
std::string TranslationManager::GetText(std::string_view id, double value) const
{
    return GetText(id, std::vector<TranslationValue>{value});
}
std::string TranslationManager::GetText(std::string_view id, std::string_view value) const
{
    return GetText(id, std::vector<TranslationValue>{TranslationValue(value)});
}

// A counter and not a flag, so nested objects work: recording resumes when the outermost one ends.
// It is per thread, so an object must be destroyed on the thread that created it.
TranslationManager::OutsideLookup::OutsideLookup() { ++t_outsideLookups; }
TranslationManager::OutsideLookup::~OutsideLookup() { --t_outsideLookups; }

// Tests the exact id only, with no plural form and no fallback, and logs nothing when it is
// absent.
bool TranslationManager::HasText(std::string_view id) const
{
    AskedIdRecord::Add(id, m_loadedFile);
    return m_translations.find(id) != m_translations.end();
}

std::string TranslationManager::GetText(std::string_view id, const std::vector<TranslationValue>& variables) const
{
    AskedIdRecord::Add(id, m_loadedFile);
    std::string key(id);
    // With "coin-plural" in the table, id "coin" and first value 3 read the plural text, while
    // value 1 reads "coin". Later values have no say.
    if (!variables.empty()) {
        const std::string plural = key + kPluralSuffix;
        // A plural form is optional: looked up without being recorded as asked for.
        if (m_translations.count(plural) && ParsesAsNumberAbove1(variables.front().Text()))
            key = plural;
    }
    const auto found = m_translations.find(key);
    if (found == m_translations.end()) {
        // The caller gets an ordinary string, so one that must tell a missing id apart should ask
        // HasText first.
        Log::Warning("Missing Translation for : " + key);
        return kMissing;
    }
    return ReplaceVariables(found->second, variables);
}

// --- pictures -------------------------------------------------------------------------------------------------

SpritePtr TranslationManager::LoadSprite(std::string_view id, std::string_view code) const
{
    const std::string path = GetSpritePath(id, code);
    const std::optional<std::filesystem::path> file = Resources::Locate(path, {".png"});
    if (!file)
        return nullptr;
    const std::optional<glm::vec2> size = PngSize(*file);
    if (!size) {
        Log::Error("[TranslationManager] " + file->string() + ": expected a PNG picture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(id) + "_" + std::string(code);
    // The texture is named by its resource path without extension; only the header was read here,
    // for the size.
    sprite->texture = path;
    sprite->size = *size;
    return sprite;
}

SpritePtr TranslationManager::GetSprite(std::string_view id) const
{
    if (SpritePtr sprite = LoadSprite(id, m_requestedLangCode))
        return sprite;
    if (SpritePtr sprite = LoadSprite(id, m_fallbackLangCode))
        return sprite;
    // Reached only after both languages have failed, so a picture borrowed from the fallback gives
    // no warning.
    Log::Warning("no sprite found for " + std::string(id) + " " + m_requestedLangCode);
    return nullptr;
}
