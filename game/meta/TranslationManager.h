#pragma once
// Every text shown to the player, by translation id, in the player's language.
//
//   language   chosen once, at creation, from the platform's system language (the process
//              locale, or `--lang`): German, French, Italian, Portuguese, Russian and Spanish
//              have their own table; every other language reads the English one
//   table      the text resource "Translation/locales/<code>/[<prefix>-]<code>" (JSON: one
//              object, translation id -> text); the English table when the language's own
//              is missing; none at all leaves an empty table (every id answers "MISSING")
//   texts      GetText(id[, values]): a text's variables are "%" and every character up to
//              the next space or the end ("%coins!" is one variable); the i-th variable of the
//              text takes the i-th value, or nothing when there are fewer values. An id with
//              a "-plural" sister uses it when the first value reads as a number above 1
//   pictures   GetSprite(id): "Translation/images/<id>/<id>_<code>", else the English one
//
// IsReady turns true at the end of creation whatever the loading found, and never goes
// back. A missing id is not an error of the game: it logs a warning and shows "MISSING".
//
// The test suite learns which ids the code asks for: when the environment variable
// AS_TRANSLATION_ID_LOG names a folder, each id asked of GetText or HasText is written once per
// process to a file of its own there, with the table file it was asked of; a check run after
// the suite (tests/translation) finds each one in every shipped table. Lookups made for someone
// outside the code (the driver's `text` command) hold an OutsideLookup and are left out.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "game/core/SingletonMB.h"

// One variable of a text, kept as its text form: integers in decimal, floats in the game's
// general numeric format (shortest form, no group separators, "50" not "50.0").
class TranslationValue {
public:
    TranslationValue(int value);
    TranslationValue(float value);
    TranslationValue(double value);
    TranslationValue(std::string value) : m_text(std::move(value)) {}
    TranslationValue(std::string_view value) : m_text(value) {}
    TranslationValue(const char* value) : m_text(value ? value : "") {}

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class TranslationManager : public SingletonMB<TranslationManager> {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // --- scene values --------------------------------------------------------------------
    std::string m_filePrefix;                // optional prefix of the table's file name
    std::string m_debugLanguage = "English"; // kept for the scene; the loading ignores it

    void Awake() override;

    // --- texts ---------------------------------------------------------------------------
    std::string GetText(std::string_view id) const;
    std::string GetText(std::string_view id, int value) const;
    std::string GetText(std::string_view id, float value) const;
    std::string GetText(std::string_view id, double value) const;
    std::string GetText(std::string_view id, std::string_view value) const;
    std::string GetText(std::string_view id, const std::vector<TranslationValue>& variables) const;

    // The picture for this language, the English one when it has none, else none (warning).
    SpritePtr GetSprite(std::string_view id) const;

    bool IsReady() const { return m_isReady; }
    bool HasText(std::string_view id) const;

    // While one is alive, this thread's lookups are not recorded as asked for by the code.
    struct OutsideLookup {
        OutsideLookup();
        ~OutsideLookup();
        OutsideLookup(const OutsideLookup&) = delete;
        OutsideLookup& operator=(const OutsideLookup&) = delete;
    };
    const std::string& RequestedLangCode() const { return m_requestedLangCode; }
    const std::string& FallbackLangCode() const { return m_fallbackLangCode; }
    // The resource path of the table that was loaded, "" when none was found.
    const std::string& LoadedPath() const { return m_loadedPath; }
    const Table& Translations() const { return m_translations; }

    // --- the rules, for the component and for content checks -----------------------------
    static constexpr const char* kMissing = "MISSING";
    static constexpr const char* kPluralSuffix = "-plural";
    // The variable pattern of the texts, as a regular expression. ReplaceVariables matches
    // it by a direct scan: a "%" followed by one or more characters other than a space.
    static constexpr const char* kVariablePattern = "%([^ ]+)";

    // Language name as the platform reports it ("Portuguese") -> table code ("pt");
    // every language without a table of its own -> "en".
    static std::string GetIsoStringFromLang(std::string_view language);
    // The codes that have a table of their own, English first.
    static const std::vector<std::string>& SupportedLangCodes();
    static std::string GetPathFromCode(std::string_view code, std::string_view filePrefix);
    std::string GetPathFromCode(std::string_view code) const { return GetPathFromCode(code, m_filePrefix); }
    static std::string GetSpritePath(std::string_view id, std::string_view code);
    // The variables of a text in order of appearance ("%coins!" included as written).
    static std::vector<std::string> FindVariables(std::string_view text);
    static std::string ReplaceVariables(std::string_view input, const std::vector<TranslationValue>& variables);

    // Parses a table file. Throws ContentError (file, place, what was expected) for text
    // that is not JSON or whose top level is not an object; members whose value is not a
    // string are left out, each with an error line naming it, unless `strict`, where the
    // first one throws.
    static Table ParseTable(std::string_view text, const std::string& origin, bool strict = false);
    // Checks the table of every supported language that exists (strict parse); throws the
    // first ContentError. For the start-up content check, before the scene is built.
    static void ValidateTables(std::string_view filePrefix = {});

    // Loads the table for the current requested code (creation runs it).
    void LoadTranslationFile();

    // The player's choice of language, in force at once: `code` ("fr"), or "" for the
    // system language again. The table is reloaded and every translated label of the scene
    // redone; OnLanguageChanged tells the screens that compose their own texts.
    void UseLanguage(std::string_view code);
    Event<> OnLanguageChanged;

private:
    SpritePtr LoadSprite(std::string_view id, std::string_view code) const;

    std::string m_rawTranslation; // the text of the loaded table file
    Table m_translations;
    bool m_isReady = false;
    std::string m_requestedLangCode;
    std::string m_fallbackLangCode = "en";
    std::string m_loadedPath;
    std::string m_loadedFile; // the file of that table, for the record of asked ids
};
