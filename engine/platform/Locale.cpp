/*
 * Reduces a locale name to a lower-case language code and maps such a code to an English name.
 * FromEnvironment supplies the name, LanguageCode passes it through ParseLanguage with "en" as the
 * fallback, and LanguageName searches a fixed table. Nothing is cached, so a changed environment
 * shows at the next call.
 */
#include "engine/platform/Locale.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {
// Compares ASCII ranges directly, as isalpha depends on the C locale and is undefined for negative
// char values.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The size must match the rows: missing ones would become empty pairs, and LanguageName("") would
// then return an empty name instead of "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kNames{{
    {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"ca", "Catalan"},   {"cs", "Czech"},    {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},  {"et", "Estonian"},
    {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},    {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"}, {"nl", "Dutch"},    {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},  {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},  {"uk", "Ukrainian"},
    {"zh", "Chinese"},
}};
} // namespace

namespace Locale {
std::optional<std::string> ParseLanguage(std::string_view localeName)
{
    // language[_territory][.codeset][@modifier]; BCP 47 tags use '-' instead of '_'.
    const std::size_t end = localeName.find_first_of("_-.@");
    // Without a separator, end is npos and the whole name is taken; "pt_BR.UTF-8" is cut at index
    // 2.
    const std::string_view language = localeName.substr(0, end);
    // Three-letter codes such as "fil" pass, though kNames lists only two-letter ones, so
    // LanguageName answers "Unknown" for them.
    if (language.size() < 2 || language.size() > 3)
        return std::nullopt; // also "C" and "POSIX"
    std::string code;
    for (char c : language) {
        if (!IsAsciiLetter(c))
            return std::nullopt;
        code.push_back(ToLower(c));
    }
    return code;
}

std::string LanguageCode(std::string_view localeName) { return ParseLanguage(localeName).value_or("en"); }

std::string FromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

std::string_view LanguageName(std::string_view code)
{
    for (const auto& [c, name] : kNames)
        if (c == code)
            return name;
    return "Unknown";
}
} // namespace Locale
