#pragma once
// Process locale to language: the player's language comes from the locale the process
// runs under for messages (LC_ALL, then LC_MESSAGES, then LANG; the first one set to a
// non-empty value wins, as POSIX resolves them).
#include <optional>
#include <string>
#include <string_view>

namespace Locale {
// The lower-case ISO 639 code of a locale name: "pt_BR.UTF-8" -> "pt", "de_DE@euro" -> "de",
// "fr" -> "fr", "zh-Hans" -> "zh". None for "C", "POSIX", empty and unparsable names.
std::optional<std::string> ParseLanguage(std::string_view localeName);
// ParseLanguage with English as the answer for everything it cannot place.
std::string LanguageCode(std::string_view localeName);
// The locale name in effect for messages, from the environment ("" when none is set).
std::string FromEnvironment();
// English name of a language code ("pt" -> "Portuguese"); "Unknown" for other codes.
std::string_view LanguageName(std::string_view code);
} // namespace Locale
