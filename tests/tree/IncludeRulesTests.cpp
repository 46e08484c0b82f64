// Every #include of the source tree keeps to the rule of its folder (include-rules.txt beside
// this file, whose header explains the grammar). A broken rule fails with the file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Paths in the checks below are relative to this root and use '/', so they can be compared as
// plain text with the folders and patterns of the rules file.
const fs::path kRoot = AS_SOURCE_DIR;
// Only sources under these folders have their includes checked; a new top-level folder stays
// unchecked until it is added here.
const char* const kScanned[] = {"engine", "sdk", "game", "frontends", "fuzz", "bench", "tests"};

// One thing a folder may include: a folder prefix, a glob or an exact path, optionally limited to
// certain including files.
struct Item {
    std::string pattern;                // "engine/", "game/levels/*", "glm/", "SDL*.h"
    std::vector<std::string> includers; // file-name patterns the item is limited to; empty: any
};

// One "FOLDER: ITEM ..." line. The folder is written without a trailing '/', because RuleOf adds
// one before comparing.
struct Rule {
    std::string folder;
    std::vector<Item> items;
    // Line in the rules file, quoted by Breach so that a failure points at the rule to look at.
    int line = 0;
};

// Parsing goes on after a bad line and collects the errors, so one run reports them all; callers
// check that errors is empty before relying on the rules.
struct Rules {
    std::vector<Rule> rules;
    std::vector<std::string> errors; // syntax errors of the rules file, with their line
};

// '*' matches any run of characters but '/'. A pattern ending in '/' matches everything under
// it; one ending in "/*" only the files directly in the folder.
bool Glob(std::string_view pattern, std::string_view text)
{
    // An exhausted pattern matches only exhausted text, so the whole path must match and not just
    // its beginning.
    if (pattern.empty())
        return text.empty();
    // Try letting '*' take 0, 1, 2... characters and match the rest of the pattern after each. The
    // bound includes text.size(), so '*' can also take everything that is left.
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip) {
            if (Glob(pattern.substr(1), text.substr(skip)))
                return true;
            // '*' may stop in front of a '/' but not take it: with "SDL*.h" against "SDL/x.h" only
            // the empty run is tried, ".h" does not match "/x.h", and the result is false.
            if (skip < text.size() && text[skip] == '/')
                break;
        }
        return false;
    }
    return !text.empty() && pattern.front() == text.front() && Glob(pattern.substr(1), text.substr(1));
}

bool Matches(const std::string& pattern, const std::string& path)
{
    // A path shorter than the pattern compares unequal, so "sys/" matches "sys/stat.h" but not
    // "sys".
    if (!pattern.empty() && pattern.back() == '/')
        return path.compare(0, pattern.size(), pattern) == 0;
    return Glob(pattern, path);
}

// Splits at any run of whitespace; blank text gives an empty list, which ReadRules uses to spot
// empty lines and missing names.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Reads the file line by line in one pass, so a group has to be defined above the rule that uses
// it. An unreadable file is reported as an error rather than as an empty set of rules.
Rules ReadRules(const fs::path& file)
{
    Rules out;
    std::ifstream in(file);
    if (!in) {
        out.errors.push_back(file.string() + ": cannot be read");
        return out;
    }
    std::map<std::string, std::vector<std::string>> groups;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string where = file.filename().string() + ":" + std::to_string(number) + ": ";
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (Words(line).empty())
            continue;
        // The line is not empty here, so front() is valid. Only an '@' in the first column starts
        // a group definition.
        if (line.front() == '@') {
            const auto equals = line.find('=');
            const std::vector<std::string> name = Words(line.substr(0, equals));
            // The name keeps its '@', which is how items look it up later. Defining a group again
            // replaces its earlier content.
            if (equals == std::string::npos || name.size() != 1)
                out.errors.push_back(where + "a group reads \"@name = ITEM ...\"");
            else
                groups[name.front()] = Words(line.substr(equals + 1));
            continue;
        }
        const auto colon = line.find(':');
        const std::vector<std::string> folder = Words(line.substr(0, colon));
        if (colon == std::string::npos || folder.size() != 1) {
            out.errors.push_back(where + "a rule reads \"FOLDER: ITEM ...\"");
            continue;
        }
        Rule rule{folder.front(), {}, number};
        std::vector<std::string> words = Words(line.substr(colon + 1));
        // The list can grow while it is walked, so the size is read again on each turn.
        for (std::size_t i = 0; i < words.size(); ++i) {
            // A copy, since inserting a group's words below may move the vector's storage.
            const std::string word = words[i];
            if (word.front() == '@') {
                const auto group = groups.find(word);
                // The group's words go in right after its name, so the next turns read them as if
                // they had been written there; a group named inside a group is expanded the same
                // way.
                if (group == groups.end())
                    out.errors.push_back(where + "unknown group " + word + " (define it above its first use)");
                else
                    words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, group->second.begin(),
                                 group->second.end());
                continue;
            }
            Item item;
            const auto open = word.find('[');
            item.pattern = word.substr(0, open);
            if (open != std::string::npos) {
                // Words are split at whitespace, so an includer list is written without spaces:
                // "[a.h, b.h]" would break into two words and end up here.
                if (word.back() != ']') {
                    out.errors.push_back(where + word + ": the includer list ends with ']'");
                    continue;
                }
                // The 2 stands for the two brackets: "nlohmann/[JsonAsset.h,*.cpp]" has 28
                // characters with '[' at 9, so 17 are kept, "JsonAsset.h,*.cpp".
                std::string list = word.substr(open + 1, word.size() - open - 2);
                std::replace(list.begin(), list.end(), ',', ' ');
                item.includers = Words(list);
            }
            rule.items.push_back(item);
        }
        // A rule without items is kept too: its folder may include only its own files and standard
        // headers.
        out.rules.push_back(rule);
    }
    return out;
}

// The rule of a file: the one of its nearest folder that has one.
const Rule* RuleOf(const Rules& rules, const std::string& file)
{
    // The added '/' keeps "engine/core" from covering a sibling such as "engine/core2". All
    // matching folders are prefixes of the same path, so the longest is the nearest; of two rules
    // for one folder the first wins. The result points into rules and is valid only as long as
    // they are.
    const Rule* best = nullptr;
    for (const Rule& rule : rules.rules)
        if (file.compare(0, rule.folder.size() + 1, rule.folder + "/") == 0 &&
            (!best || rule.folder.size() > best->folder.size()))
            best = &rule;
    return best;
}

// A quoted include as a path from the root of the tree, when it names one of our files.
std::optional<std::string> Resolve(const std::string& includer, const std::string& name)
{
    // The includer's own folder comes first, then the root, then tests; the first existing file
    // wins. Normalising folds "..", so a relative include is judged by where it really leads.
    for (const fs::path& base : {kRoot / fs::path(includer).parent_path(), kRoot, kRoot / "tests"}) {
        const fs::path candidate = (base / name).lexically_normal();
        if (fs::is_regular_file(candidate))
            return fs::relative(candidate, kRoot).generic_string();
    }
    return std::nullopt;
}

// Names like "vector" pass; "unistd.h" and "sys/stat.h" do not, so a rule has to name them.
bool IsStandardHeader(const std::string& name)
{
    return name.find('.') == std::string::npos && name.find('/') == std::string::npos;
}

struct Include {
    std::string file;
    int line = 0;
    std::string name; // as written
    bool angled = false;
};

// A text scan without preprocessing: includes in inactive #if branches count as well, while one
// behind "//" does not, since '#' must come first on the line.
std::vector<Include> IncludesOf(const std::string& file)
{
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(kRoot / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        // The plain search spares most lines the much slower regex.
        if (line.find("include") != std::string::npos && std::regex_search(line, match, directive))
            out.push_back({file, number, match[2], match[1] == "<"});
    }
    return out;
}

std::vector<std::string> SourceFiles()
{
    std::vector<std::string> files;
    for (const char* top : kScanned) {
        if (!fs::is_directory(kRoot / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp" || extension == ".hpp"))
                files.push_back(fs::relative(entry.path(), kRoot).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the failures in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Why an include breaks the rule of its file, or "" when it keeps to it.
std::string Breach(const Rules& rules, const Include& include)
{
    const Rule* own = RuleOf(rules, include.file);
    if (!own)
        return "no rule covers this folder; add one to tests/tree/include-rules.txt";
    std::optional<std::string> target;
    if (!include.angled)
        target = Resolve(include.file, include.name);
    // Checked only when no file of the tree was found, so a quoted name without a dot that is one
    // of our files still goes through the rules.
    if (!target && IsStandardHeader(include.name))
        return "";
    const std::string included = target.value_or(include.name);
    // Comparing pointers is enough, as both come from the same list. A subfolder without a rule of
    // its own shares its parent's, so the two may include each other freely.
    if (target && RuleOf(rules, *target) == own)
        return "";
    const std::string includerName = fs::path(include.file).filename().string();
    // An item whose includer limit fails does not end the search; a later item may still allow the
    // include. Limits are matched against the bare file name: "*.cpp" lets Resources.cpp through
    // but not Resources.h.
    for (const Item& item : own->items) {
        if (!Matches(item.pattern, included))
            continue;
        if (item.includers.empty() || std::any_of(item.includers.begin(), item.includers.end(),
                                                  [&](const std::string& p) { return Matches(p, includerName); }))
            return "";
    }
    return included + " is not allowed by the rule of " + own->folder +
           " (include-rules.txt:" + std::to_string(own->line) + ")";
}

Rules TestRules(const std::string& text)
{
    const fs::path file =
        fs::temp_directory_path() /
        ("include-rules-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // ReadRules opens the file.
    std::ofstream(file) << text;
    Rules rules = ReadRules(file);
    fs::remove(file);
    return rules;
}

} // namespace

TEST(IncludeRules, EveryIncludeOfTheTreeKeepsToItsFoldersRule)
{
    const Rules rules = ReadRules(kRoot / "tests/tree/include-rules.txt");
    // Stops here, because a dropped item or rule would show up as misleading breaches all over the
    // tree.
    ASSERT_TRUE(rules.errors.empty()) << ::testing::PrintToString(rules.errors);
    const std::vector<std::string> files = SourceFiles();
    ASSERT_GT(files.size(), 100u) << "the scan found almost no sources under " << kRoot;
    std::size_t includes = 0;
    for (const std::string& file : files)
        for (const Include& include : IncludesOf(file)) {
            ++includes;
            const std::string breach = Breach(rules, include);
            if (!breach.empty())
                ADD_FAILURE_AT((kRoot / include.file).string().c_str(), include.line)
                    << "#include " << (include.angled ? "<" : "\"") << include.name << (include.angled ? ">" : "\"")
                    << ": " << breach;
        }
    // Guards against a scan that finds no includes and so passes without checking anything.
    EXPECT_GT(includes, files.size());
}

// The rule grammar on a small tree of names: folders, single files, direct files only,
// outside headers, groups, includer limits, and a folder's own files.
TEST(IncludeRules, TheRuleGrammarAllowsWhatItNamesAndNothingElse)
{
    const Rules rules = TestRules("@os = unistd.h sys/\n"
                                  "engine/core:\n"
                                  "engine/scene: engine/core/ glm/\n"
                                  "engine/resources: engine/core/ nlohmann/[JsonAsset.h,*.cpp]\n"
                                  "game/levels: engine/ game/levels/bags/Article.h @os\n"
                                  "game/levels/bags: game/levels/* SDL*.h\n");
    ASSERT_TRUE(rules.errors.empty()) << ::testing::PrintToString(rules.errors);
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        // includer, included, angled, allowed
        {"engine/core/Time.cpp", "vector", true, true},
        {"engine/core/Time.cpp", "glm/vec3.hpp", true, false},
        {"engine/scene/Scene.cpp", "glm/vec3.hpp", true, true},
        {"engine/resources/JsonAsset.h", "nlohmann/json.hpp", true, true},
        {"engine/resources/Resources.cpp", "nlohmann/json.hpp", true, true},
        {"engine/resources/Resources.h", "nlohmann/json.hpp", true, false},
        {"game/levels/XrayLevelManager.cpp", "sys/stat.h", true, true},
        {"game/levels/XrayLevelManager.cpp", "fcntl.h", true, false},
        {"game/levels/bags/Bag.cpp", "SDL_ttf.h", true, true},
        {"game/levels/bags/Bag.cpp", "SDL/x.h", true, false},
    };
    for (const auto& [includer, included, angled, allowed] : cases) {
        SCOPED_TRACE(std::string(includer) + " -> " + included);
        EXPECT_EQ(Breach(rules, {includer, 1, included, angled}).empty(), allowed);
    }
    // Our own files, found from the root of the tree.
    EXPECT_EQ(Breach(rules, {"engine/scene/Scene.h", 1, "engine/core/Event.h", false}), "");
    // The engine/core rule has no items, so another folder's header is refused.
    EXPECT_NE(Breach(rules, {"engine/core/Event.h", 1, "engine/scene/Scene.h", false}), "");
    EXPECT_EQ(Breach(rules, {"game/levels/LevelManager.cpp", 1, "game/levels/bags/Article.h", false}), "");
    EXPECT_NE(Breach(rules, {"game/levels/LevelManager.cpp", 1, "game/levels/bags/Bag.h", false}), "");
    EXPECT_EQ(Breach(rules, {"game/levels/bags/Bag.cpp", 1, "game/levels/LevelManager.h", false}), "");
    EXPECT_NE(Breach(rules, {"game/levels/bags/Bag.cpp", 1, "game/levels/checkin/LuggageToCheck.h", false}), "");
    EXPECT_NE(Breach(rules, {"sdk/ads/AdMediation.h", 1, "engine/core/Log.h", false}).find("no rule covers"),
              std::string::npos);

    // One error each for the missing colon and the missing '=', and two from the third line, the
    // unknown group and the unclosed '[', which shows that parsing continues after an error.
    const Rules broken = TestRules("engine/core engine/scene\n@x unistd.h\ngame/scene: @missing nlohmann/[*.cpp\n");
    EXPECT_EQ(broken.errors.size(), 4u) << ::testing::PrintToString(broken.errors);
}
