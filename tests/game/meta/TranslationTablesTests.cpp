// The shipped translation tables: one per language, each holding every id that the code and
// the content ask for, with well-formed variables, and written in its own language.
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

// Ids the game's code asks for by name. Screens add theirs here when they use a new one.
const char* const kCodeIds[] = {
    // check-in rules and clipboards
    "general_day", "general_only", "weight_min", "weight_max",
    "color_yellow", "color_green", "color_pink", "color_blue", "color_orange", "color_brown", "color_purple",
    // results, extra coins, unlock progression
    "extra_coins_body", "extra_coins_body-plural", "progression_title_1", "progression_title_2", "progression_new_item",
    "result_good", "result_very_good", "result_perfect",
    // rating dialog and come-back notifications (ids set on their scene objects)
    "rate_title", "rate_body", "rate_accept", "rate_later",
    "notification_offline_24_title", "notification_offline_24_body",
    "notification_offline_48_title", "notification_offline_48_body",
    // scene labels of the screens
    "general_next", "general_close", "general_skip", "general_no_thanks", "general_watch_video", "general_claim",
    "general_free", "general_tap_to_skip", "general_on", "general_off",
    "intro_checkin", "intro_bag_scan", "intro_passengers", "instructions_title", "instructions_checkin_title",
    "instructions_bag_title", "instructions_bag_body", "instructions_passengers_title", "instructions_passengers_body", "instructions_start",
    "hud_correct", "hud_wrong", "hud_spotted", "hud_reject_fail", "hud_skip_level", "hud_instructions", "hud_scanning",
    "answer_accept", "answer_reject", "tutorial_passenger_scan", "tutorial_contract_swipe",
    "menu_play", "menu_shop", "menu_equipment", "menu_passport", "settings_title", "settings_haptics",
    "contract_title", "contract_accept", "contract_accept_vip", "contract_vip", "contract_passengers",
    "contract_searching", "plane_small", "plane_medium", "plane_large", "plane_vip",
    "result_score", "result_earned", "result_multiply", "fail_title", "fail_body", "fail_retry", "extra_coins_title",
    "prenotation_title", "prenotation_body", "prenotation_yes", "prenotation_later", "prenotation_never",
    "progression_get_item", "shop_title", "shop_badges", "shop_hats", "shop_glasses", "shop_facial_hair",
    "shop_suits", "shop_equipped", "shop_custo_title", "shop_scanners", "shop_gates", "shop_bag_scanners",
    "in_between_title", "day_end_title", "vip_title", "vip_body", "passport_title", "passport_new_stamp",
    // home, contract board, day flow and passport screens
    "general_day", "contract_payment", "in_between_body", "day_end_body", "final_transition_title", "passport_stamps",
    // settings window, day report and its chart, the results screen's mistakes
    "settings_sound", "settings_volume", "settings_music", "settings_language", "settings_language_system",
    "settings_text_size", "settings_text_normal", "settings_text_large", "settings_reduced_motion", "settings_symbols",
    "settings_symbols_always", "settings_symbols_on_demand", "report_title", "report_coins", "report_stars",
    "report_time", "report_kind_checkin", "report_kind_bags", "report_kind_passengers", "report_history",
    "report_chart_accuracy", "report_chart_coins", "report_none", "report_duration", "report_not_played",
    "mistakes_title", "mistakes_more",
};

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
            s_tables->byCode[code] = TranslationManager::ParseTable(Resources::ReadLocatedFile(*file), file->string(), true);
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
    return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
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

TEST_F(ShippedTables, EveryIdTheCodeAsksForIsTranslated)
{
    for (const char* id : kCodeIds)
        EXPECT_TRUE(English().count(id)) << "the English table lacks \"" << id << "\"";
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
        EXPECT_LT(same * 100, table.size() * 15) << code << " shares " << same << " of " << table.size()
                                                 << " texts with English";
    }
}

// `--lang pt` (the platform's language override) reads the Portuguese table; a language
// without a table of its own reads the English one.
TEST_F(ShippedTables, TheRunsLanguagePicksTheTable)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"pt", "Translation/locales/pt/pt", "Dia"}, {"ru_RU.UTF-8", "Translation/locales/ru/ru", "День"},
        {"de", "Translation/locales/de/de", "Tag"}, {"ja", "Translation/locales/en/en", "Day"},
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
