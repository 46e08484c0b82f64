// The shipped translation tables: one per language, each holding every id that the content
// asks for, with well-formed variables, and written in its own language. The ids the code asks
// for are recorded while the suite runs and checked after it (tests/translation).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/meta/TranslationManager.h"

namespace fs = std::filesystem;

namespace {

using Table = TranslationManager::Table;

struct Tables {
    std::map<std::string, Table> byCode;
    std::map<std::string, std::string> fileByCode;
};

class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        s_tables = new Tables;
        for (const std::string& code : TranslationManager::SupportedLangCodes()) {
            const auto file = Resources::Locate(TranslationManager::GetPathFromCode(code, ""));
            if (!file)
                continue;
            s_tables->fileByCode[code] = file->string();
            // Strict: a malformed table fails here with the file and the place.
            s_tables->byCode[code] =
                TranslationManager::ParseTable(Resources::ReadLocatedFile(*file), file->string(), true);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_tables;
        s_tables = nullptr;
        Resources::SetContentRoot(s_previousRoot);
        Application::SetLanguageOverride("");
    }

    static const Table& English() { return s_tables->byCode.at("en"); }

    static Tables* s_tables;
    static fs::path s_previousRoot;
};
Tables* ShippedTables::s_tables = nullptr;
fs::path ShippedTables::s_previousRoot;

// Translation ids named by content files: `cityName`, the entries of `m_objectives`, and
// every member whose name ends in "TranslationId" or "TextId" (a string or a list of them).
void CollectContentIds(const nlohmann::json& value, const std::string& where, std::map<std::string, std::string>& ids)
{
    auto named = [](const std::string& key) {
        auto endsWith = [&](const std::string& suffix) {
            return key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        return key == "cityName" || key == "m_objectives" || endsWith("TranslationId") || endsWith("TextId") ||
               endsWith("TranslationIds") || endsWith("TextIds");
    };
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (named(key)) {
                if (member.is_string())
                    ids.emplace(member.get<std::string>(), where + "/" + key);
                else if (member.is_array())
                    for (const auto& entry : member)
                        if (entry.is_string())
                            ids.emplace(entry.get<std::string>(), where + "/" + key);
            }
            CollectContentIds(member, where + "/" + key, ids);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectContentIds(value[i], where + "/" + std::to_string(i), ids);
    }
}

bool HasCyrillic(const std::string& text)
{
    // U+0400..U+04FF are encoded as 0xD0..0xD3 followed by a continuation byte.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xD0 && lead <= 0xD3)
            return true;
    }
    return false;
}

bool HasAsciiLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

} // namespace

TEST_F(ShippedTables, EveryLanguageHasATableWithExactlyTheEnglishIds)
{
    for (const std::string& code : TranslationManager::SupportedLangCodes()) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(s_tables->byCode.count(code)) << "no table at " << TranslationManager::GetPathFromCode(code, "");
        const Table& table = s_tables->byCode.at(code);
        std::vector<std::string> missing, extra;
        for (const auto& [id, text] : English())
            if (!table.count(id))
                missing.push_back(id);
        for (const auto& [id, text] : table) {
            if (!English().count(id))
                extra.push_back(id);
            EXPECT_FALSE(text.empty()) << id << " is empty";
        }
        EXPECT_TRUE(missing.empty()) << s_tables->fileByCode[code] << " lacks " << ::testing::PrintToString(missing);
        EXPECT_TRUE(extra.empty()) << s_tables->fileByCode[code] << " has ids unknown to English "
                                   << ::testing::PrintToString(extra);
    }
}

TEST_F(ShippedTables, EveryIdTheContentNamesIsTranslated)
{
    std::map<std::string, std::string> ids; // id -> where it is named
    const fs::path data = fs::path(AS_CONTENT_DIR) / "data";
    ASSERT_TRUE(fs::is_directory(data));
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const std::string relative = fs::relative(entry.path(), data).string();
        const std::string text = Resources::ReadLocatedFile(entry.path());
        CollectContentIds(Resources::ParseJson(text, relative), relative + ":", ids);
    }
    EXPECT_TRUE(ids.count("city_paris")) << "the scan found no city names; did the content format change?";
    for (const auto& [id, where] : ids)
        EXPECT_TRUE(English().count(id)) << "\"" << id << "\" (named at " << where << ") is not in the English table";
}

// Every variable ends at a space or at the end of its text (so no punctuation is swallowed
// with it), and each language has as many variables as English, since they are filled in
// order. A plural form has its singular.
TEST_F(ShippedTables, VariablesAreWellFormedAndMatchEnglish)
{
    for (const auto& [code, table] : s_tables->byCode) {
        for (const auto& [id, text] : table) {
            SCOPED_TRACE(code + ":" + id);
            const std::vector<std::string> variables = TranslationManager::FindVariables(text);
            for (const std::string& variable : variables)
                EXPECT_TRUE(std::all_of(variable.begin() + 1, variable.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
                    << "variable \"" << variable << "\" takes characters that would vanish with it";
            if (const auto en = English().find(id); en != English().end()) {
                EXPECT_EQ(variables.size(), TranslationManager::FindVariables(en->second).size());
            }
            const std::string suffix = TranslationManager::kPluralSuffix;
            if (id.size() > suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0) {
                EXPECT_TRUE(table.count(id.substr(0, id.size() - suffix.size()))) << "plural without its singular";
            }
        }
    }
}

// A table copied from English would pass the id checks; this catches it. Russian texts are
// in Cyrillic; the Latin-script languages share at most a few texts with English (names of
// cities, "VIP", loan words).
TEST_F(ShippedTables, TablesAreWrittenInTheirOwnLanguage)
{
    for (const auto& [id, text] : s_tables->byCode.at("ru"))
        if (HasAsciiLetter(text)) {
            EXPECT_TRUE(HasCyrillic(text)) << "ru:" << id << " = \"" << text << "\"";
        }
    for (const auto& [code, table] : s_tables->byCode) {
        if (code == "en" || code == "ru")
            continue;
        std::size_t same = 0;
        for (const auto& [id, text] : table)
            same += English().count(id) && English().at(id) == text ? 1 : 0;
        EXPECT_LT(same * 100, table.size() * 15)
            << code << " shares " << same << " of " << table.size() << " texts with English";
    }
}

// `--lang pt` (the platform's language override) reads the Portuguese table; a language
// without a table of its own reads the English one.
TEST_F(ShippedTables, TheRunsLanguagePicksTheTable)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"pt", "Translation/locales/pt/pt", "Dia"},      {"ru_RU.UTF-8", "Translation/locales/ru/ru", "День"},
        {"de", "Translation/locales/de/de", "Tag"},      {"ja", "Translation/locales/en/en", "Day"},
        {"zh-Hans", "Translation/locales/en/en", "Day"},
    };
    for (const auto& [lang, path, day] : cases) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(Application::SetLanguageOverride(lang));
        Scene scene;
        TranslationManager* manager = nullptr;
        {
            Scene::BuildScope build(scene);
            manager = scene.CreateObject("TranslationManager")->AddComponent<TranslationManager>();
        }
        EXPECT_EQ(manager->LoadedPath(), path);
        EXPECT_EQ(manager->GetText("general_day"), day);
        EXPECT_EQ(manager->GetText("city_paris"), manager->Translations().at("city_paris"));
    }
    EXPECT_NO_THROW(TranslationManager::ValidateTables());
}
