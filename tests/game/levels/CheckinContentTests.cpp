// Check-in content: the suitcase colours and the check-in level files are checked when the
// game loads them (a broken file names itself, the place and what was expected, including
// the rules no suitcase could satisfy), and the shipped check-in levels make fair levels
// whose rules grow over the days.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

#include "engine/resources/ContentError.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "game/core/ContentDatabase.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/ContentFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// One destination (NY), two colours, three days sharing one contract of one check-in level.
std::map<std::string, json> ValidFiles()
{
    // OneLevelCampaign supplies the base files; the assignments below add files to that map or
    // replace an entry of the same name. Each call builds a new map, so an edit made for one test
    // never reaches another.
    std::map<std::string, json> files = OneLevelCampaign("levels/checkin.json", "luggage_badge_ny");
    files["bags.json"] = json::parse(R"({"bags": [{"name": "bag_clean", "articles": ["TSHIRT"]}]})");
    files["desktop_items.json"] = json::parse(R"({"PlayerDesktopItems": []})");
    // PINK has to stay in this list: the third suitcase of the level draws its colour at random
    // and must miss the BLUE rule, so it needs at least one other colour to draw from.
    files["luggage_colors.json"] = json::parse(R"({"colorData": [
        {"colorName": "BLUE", "color": "#2F80ED", "UiPicto": "luggage_color_square_2F80ED", "symbol": "square"},
        {"colorName": "PINK", "color": "#F26CA7", "UiPicto": "luggage_color_heart_F26CA7", "symbol": "heart"}]})");
    // The three entries cover a suitcase with a fixed colour, a gap (null) and a suitcase that
    // names only hasCorrectWeight. The last one relies on the defaults for everything else, which
    // the first test checks.
    files["levels/checkin.json"] = json::parse(R"({
        "type": "LuggageCheckLevelData", "levelDestination": "NY", "luggagesColor": "BLUE",
        "maxWeight": 25, "weightStatus": "LESS_THAN",
        "luggagesList": [{"name": "ok", "randomColor": false, "color": "BLUE"}, null,
                         {"name": "wrong colour and heavy", "hasCorrectWeight": false}]})");
    return files;
}

// One edit that breaks one file of the valid set, with the place and the words the error must
// give. The file edited is not always the file the error names; the loop in the test works that
// out.
struct BrokenCase {
    const char* what;
    const char* file;
    // Changes the parsed JSON in place, before it is loaded.
    std::function<void(json&)> edit;
    const char* pointer;
    // A fragment of the message, not the whole text, so the rest of the wording may change freely.
    const char* mention;
};
} // namespace

TEST(CheckinContent, AValidLevelLoadsWithItsRulesAndItsGaps)
{
    // Load takes no path, so the folder has to be set up first, and it is a named variable so that
    // it lives until the end of the test.
    ContentFolder folder(ValidFiles());
    const auto content = ContentDatabase::Load();
    ASSERT_EQ(content->LuggageColors().colorData.size(), 2u);
    EXPECT_EQ(content->LuggageColors().colorData[1].symbol, "heart");
    const auto* level = content->FindLevel("levels/checkin.json")->As<LuggageCheckLevelData>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetIntType(), 0);
    EXPECT_EQ(level->levelDestination, Destination::NY);
    // The file has no destinationStatus, so this checks the default: the named city is the one to
    // accept.
    EXPECT_EQ(level->destinationStatus, ObjectiveStatus::ACCEPT);
    EXPECT_EQ(level->luggagesColor, LuggagesColors::BLUE);
    EXPECT_EQ(level->maxWeight, 25);
    EXPECT_EQ(level->weightStatus, WeightStatus::LESS_THAN);
    // The gap counts as an entry. Positions therefore match those in the file, and an error can
    // point to /luggagesList/2 for the third entry.
    ASSERT_EQ(level->luggagesList.size(), 3u);
    EXPECT_FALSE(level->luggagesList[1].has_value());
    EXPECT_FALSE(level->luggagesList[0]->randomColor);
    // Neither randomColor nor correctDestination is written for this suitcase; both default to
    // true.
    EXPECT_TRUE(level->luggagesList[2]->randomColor);
    EXPECT_FALSE(level->luggagesList[2]->hasCorrectWeight);
    EXPECT_TRUE(level->luggagesList[2]->correctDestination);
}

TEST(CheckinContent, EachBrokenFileNamesThePlaceAndWhatNoSuitcaseCouldBe)
{
    // Each case makes a single change to an otherwise valid set, so the reported place can only
    // come from that change. In the first one, erasing entry 1 removes PINK and leaves BLUE alone,
    // and the error lands on the suitcase that needs another colour, not on the colour list.
    const BrokenCase cases[] = {
        {"a random colour with no colour but the rule's", "luggage_colors.json",
         [](json& j) { j["colorData"].erase(1); }, "/luggagesList/2",
         "colours other than BLUE, and data/luggage_colors.json has no other"},
        {"a suitcase that must go elsewhere with one destination", "levels/checkin.json",
         [](json& j) { j["luggagesList"][0]["correctDestination"] = false; }, "/luggagesList/0",
         "must go elsewhere than NY, and the game has no other destination"},
        {"a rejected city with one destination", "levels/checkin.json",
         [](json& j) { j["destinationStatus"] = "REJECT"; }, "/luggagesList/0", "no other destination"},
        {"a limit of 1 kg", "levels/checkin.json", [](json& j) { j["maxWeight"] = 1; }, "/maxWeight",
         "leaves no weight below it"},
        {"a negative limit", "levels/checkin.json", [](json& j) { j["maxWeight"] = -5; }, "/maxWeight",
         "from 0 to 1000"},
        {"a city not in the game", "levels/checkin.json", [](json& j) { j["levelDestination"] = "TOKYO"; },
         "/levelDestination", "TOKYO is not in it"},
        {"a rule colour not in the list", "levels/checkin.json", [](json& j) { j["luggagesColor"] = "GREEN"; },
         "/luggagesColor", "GREEN is not in it"},
        {"a suitcase colour not in the list", "levels/checkin.json",
         [](json& j) { j["luggagesList"][0]["color"] = "BROWN"; }, "/luggagesList/0/color", "BROWN is not in it"},
        {"a suitcase colour NONE", "levels/checkin.json", [](json& j) { j["luggagesList"][0]["color"] = "NONE"; },
         "/luggagesList/0/color", "NONE is not one"},
        {"only gaps", "levels/checkin.json", [](json& j) { j["luggagesList"] = json::array({nullptr}); },
         "/luggagesList", "at least one suitcase"},
        {"a misspelt suitcase field", "levels/checkin.json",
         [](json& j) { j["luggagesList"][0]["hasCorrectWieght"] = true; }, "/luggagesList/0/hasCorrectWieght",
         "known field of LuggageData"},
        {"an unknown weight side", "levels/checkin.json", [](json& j) { j["weightStatus"] = "EQUAL"; }, "/weightStatus",
         "WeightStatus name"},
        {"no colour", "luggage_colors.json", [](json& j) { j["colorData"] = json::array(); }, "/colorData",
         "at least one colour"},
        {"two colours with one symbol", "luggage_colors.json", [](json& j) { j["colorData"][1]["symbol"] = "square"; },
         "/colorData/1/symbol", "no other colour has"},
        {"an unknown symbol", "luggage_colors.json", [](json& j) { j["colorData"][0]["symbol"] = "moon"; },
         "/colorData/0/symbol", "\"moon\" is not one"},
        {"a colour twice", "luggage_colors.json", [](json& j) { j["colorData"][1]["colorName"] = "BLUE"; },
         "/colorData/1/colorName", "already in the list"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (const std::optional<ContentError> e = LoadError(ValidFiles(), c.file, c.edit)) {
            // An edit of the colour list can surface as an error in the level. If the pointer does
            // not start with /colorData, the level file is expected: for the first case,
            // /luggagesList/2 gives data/levels/checkin.json, while /colorData/1/symbol gives
            // data/luggage_colors.json. rfind with position 0 is a prefix test.
            const std::string file =
                std::string(c.file) == "luggage_colors.json" && std::string(c.pointer).rfind("/colorData", 0) != 0
                    ? "data/levels/checkin.json"
                    : std::string("data/") + c.file;
            EXPECT_EQ(e->file(), file) << e->what();
            EXPECT_EQ(e->pointer(), c.pointer) << e->what();
            EXPECT_NE(std::string(e->what()).find(c.mention), std::string::npos) << e->what();
        }
    }
}

TEST(CheckinContent, ShippedCheckInLevelsAreFairAndTheirRulesGrowOverTheDays)
{
    // The content root is shared by the whole process, so it is put back right after the load; the
    // checks below use only the loaded database.
    const fs::path previous = Resources::ContentRoot();
    Resources::SetContentRoot(AS_CONTENT_DIR);
    const auto content = ContentDatabase::Load();
    Resources::SetContentRoot(previous);

    // Every colour's pictogram draws the symbol its suitcases carry.
    for (const CheckColorData& c : content->LuggageColors().colorData)
        EXPECT_EQ(c.UiPicto->name.rfind("luggage_color_" + c.symbol + "_", 0), 0u) << EnumName(c.colorName);
    // A new value in LuggagesColors makes this fail until the shipped list has an entry for it.
    EXPECT_EQ(content->LuggageColors().colorData.size(), EnumCount<LuggagesColors>() - 1) << "every colour but NONE";

    // Counted per contract entry, so a level used by two contracts counts twice.
    int levels = 0;
    std::size_t mostRulesSoFar = 0;
    for (std::size_t d = 0; d < content->Days().size(); ++d) {
        // The highest number of rules in any one level of the day, not the sum over its levels.
        std::size_t dayRules = 0;
        for (const Contract* contract : content->Days()[d]->contracts)
            for (const LevelData* data : contract->levels) {
                // Levels of other kinds give null here and are passed over.
                const auto* level = data->As<LuggageCheckLevelData>();
                if (!level)
                    continue;
                ++levels;
                // Between 0 and 3, one for each kind of rule in force.
                const std::size_t rules = (level->HasDestinationRule() ? 1 : 0) + (level->HasColorRule() ? 1 : 0) +
                                          (level->HasWeightRule() ? 1 : 0);
                EXPECT_GE(rules, 1u) << level->fileName;
                dayRules = std::max(dayRules, rules);
                // Some suitcases to accept, some to reject.
                int acceptable = 0, counted = 0;
                // Inside this loop d is a list entry and hides the day index d of the outer loop.
                for (const auto& d : level->luggagesList) {
                    if (!d)
                        continue;
                    ++counted;
                    // Under a colour rule a random colour counts as wrong, because the draw then
                    // avoids the rule's colour; only a fixed, matching colour passes.
                    const bool colorOk =
                        !level->HasColorRule() || (!d->randomColor && d->color == level->luggagesColor);
                    // A flag matters only when its rule is in force. In a level with just a weight
                    // rule, a suitcase with correctDestination false and hasCorrectWeight true is
                    // still acceptable.
                    acceptable += (d->correctDestination || !level->HasDestinationRule()) && colorOk &&
                                          (d->hasCorrectWeight || !level->HasWeightRule())
                                      ? 1
                                      : 0;
                }
                EXPECT_GT(acceptable, 0) << level->fileName;
                // With the check above, this asks for a real mix: of 8 suitcases, 1 to 7 must be
                // acceptable.
                EXPECT_LT(acceptable, counted) << level->fileName;
            }
        if (d == 0) {
            EXPECT_EQ(dayRules, 0u) << "the tutorial day has no check-in level";
        } else {
            // The comparison is with the highest count of all earlier days. After days with 1 and
            // 2 rules, this day needs at least 2, and a day without a check-in level counts as 0
            // and fails.
            EXPECT_GE(dayRules, mostRulesSoFar) << "day " << d + 1 << " has fewer rules than an earlier day";
        }
        // Updated after the comparison; done before it, the day would be compared with itself and
        // always pass.
        mostRulesSoFar = std::max(mostRulesSoFar, dayRules);
        if (d == 1) {
            EXPECT_EQ(dayRules, 1u) << "day 2 starts with one rule";
        }
    }
    // At least one level has to use destination, colour and weight together.
    EXPECT_EQ(mostRulesSoFar, 3u);
    EXPECT_GE(levels, 7);
}
