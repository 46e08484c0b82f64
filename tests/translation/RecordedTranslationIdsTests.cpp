// Runs after the rest of the suite (a ctest fixture cleanup): every translation id the code
// asked of a shipped table while the suite ran (TranslationManager's record, in the folder
// AS_TRANSLATION_ID_LOG) is in every shipped table, so a new id in the code cannot ship
// untranslated in one language. It reads the tables as plain JSON, so it links no game code
// and a game edit does not relink it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

TEST(RecordedTranslationIds, EveryIdTheSuiteAskedForIsInEveryShippedTable)
{
    const char* folder = std::getenv("AS_TRANSLATION_ID_LOG");
    if (!folder || !fs::is_directory(folder))
        GTEST_SKIP() << "no record of asked ids (run through ctest, which sets AS_TRANSLATION_ID_LOG)";

    // Every shipped table: Translation/locales/<code>/<code>.json, one object of id -> text.
    std::map<std::string, std::set<std::string>> tables; // code -> ids
    std::set<fs::path> shippedFiles;
    const fs::path locales = fs::path(AS_CONTENT_DIR) / "resources/Translation/locales";
    for (const auto& entry : fs::directory_iterator(locales)) {
        const std::string code = entry.path().filename().string();
        const fs::path file = entry.path() / (code + ".json");
        if (!fs::is_regular_file(file))
            continue;
        shippedFiles.insert(fs::weakly_canonical(file));
        std::ifstream in(file);
        const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(table.is_object()) << file << " is not a JSON object";
        for (const auto& [id, text] : table.items())
            tables[code].insert(id);
    }
    ASSERT_GE(tables.size(), 7u) << "the shipped tables were not found under " << locales;

    // id -> the languages that lack it; ids asked of the test's own tables are not ours to check.
    std::map<std::string, std::vector<std::string>> missing;
    std::set<std::string> asked;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos || tab + 1 == line.size())
                continue;
            if (!shippedFiles.count(fs::weakly_canonical(line.substr(tab + 1))))
                continue;
            const std::string id = line.substr(0, tab);
            if (!asked.insert(id).second)
                continue;
            for (const auto& [code, table] : tables)
                if (!table.count(id))
                    missing[id].push_back(code);
        }
    }
    if (asked.empty())
        GTEST_SKIP() << "the tests that ran asked no shipped table for a text";
    for (const auto& [id, codes] : missing)
        ADD_FAILURE() << "the code asks for \"" << id << "\", which the table of " << ::testing::PrintToString(codes)
                      << " lacks (" << (locales / codes.front()).string() << ")";
    std::cout << asked.size() << " ids asked of the shipped tables, each checked in " << tables.size()
              << " languages\n";
}
