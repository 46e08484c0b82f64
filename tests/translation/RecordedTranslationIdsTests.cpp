// Runs after the rest of the suite (a ctest fixture cleanup): every translation id the code
// asked of a shipped table while the suite ran (TranslationManager's record, in the folder
// AS_TRANSLATION_ID_LOG) is in every shipped table, so a new id in the code cannot ship
// untranslated in one language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/meta/TranslationManager.h"

namespace fs = std::filesystem;

TEST(RecordedTranslationIds, EveryIdTheSuiteAskedForIsInEveryShippedTable)
{
    const char* folder = std::getenv("AS_TRANSLATION_ID_LOG");
    if (!folder || !fs::is_directory(folder))
        GTEST_SKIP() << "no record of asked ids (run through ctest, which sets AS_TRANSLATION_ID_LOG)";

    Resources::SetContentRoot(AS_CONTENT_DIR);
    std::map<std::string, TranslationManager::Table> tables; // code -> table
    std::set<fs::path> shippedFiles;
    for (const std::string& code : TranslationManager::SupportedLangCodes()) {
        const auto file = Resources::Locate(TranslationManager::GetPathFromCode(code, ""));
        ASSERT_TRUE(file) << "no shipped table for " << code;
        shippedFiles.insert(fs::weakly_canonical(*file));
        tables[code] = TranslationManager::ParseTable(Resources::ReadLocatedFile(*file), file->string(), true);
    }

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
                      << " lacks (" << TranslationManager::GetPathFromCode(codes.front(), "") << ")";
    std::cout << asked.size() << " ids asked of the shipped tables, each checked in " << tables.size()
              << " languages\n";
}
