// Content validation: a small valid content tree, then one broken variant per case; each
// must stop the load with a ContentError naming the file and the JSON pointer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "game/core/BagLevelData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/PassengerLevelData.h"
#include "game/ContentFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The smallest content the loader accepts: one destination, three days that share one
// contract of one bag level.
std::map<std::string, json> ValidFiles()
{
    // The game, airport, day and contract files that the cases edit come from this call, and the
    // rest is added below. Keys are paths relative to data/. Each call builds a new map, so a test
    // can change its copy freely.
    std::map<std::string, json> files = OneLevelCampaign("levels/bag.json", "badge_ny");
    // The articles use both accepted forms: a bare id, which takes its default family, and an
    // object that names the family itself. KATANA belongs to WEAPONS by default, which makes
    // bag_weapon the one bag that the level rejects.
    files["bags.json"] = json::parse(R"({"bags": [
        {"name": "bag_clean", "articles": ["TSHIRT", {"id": "GLASSES", "family": "CLOTHES"}]},
        {"name": "bag_weapon", "model": "duffel", "articles": ["KATANA", "BANANA"]}]})");
    files["desktop_items.json"] =
        json::parse(R"({"PlayerDesktopItems": [{"item": "desk_mug", "itemID": 0, "shopIcon": "desk_icon_mug"}]})");
    files["luggage_colors.json"] = json::parse(R"({"colorData": [
        {"colorName": "YELLOW", "color": "#F7C948", "UiPicto": "luggage_color_circle_F7C948", "symbol": "circle"}]})");
    // There is one icon for one objective, since the loader wants the two lists equally long. The
    // article limit is left out, so that its default of 0 can be checked.
    files["levels/bag.json"] = json::parse(R"({
        "type": "BagLevelData", "objectsToScan": ["bag_clean", "bag_weapon"],
        "m_objectives": ["objective_no_weapons"], "m_objectiveSprites": ["objective_icon_weapons"],
        "m_familiesToReject": ["WEAPONS"]})");
    return files;
}

// One way to break the valid content. The edit is applied to a single file, and the remaining
// fields describe the error that the load must then report.
struct BrokenCase {
    const char* what;
    const char* file; // file edited, relative to data/
    std::function<void(json&)> edit;
    // This can differ from the edited file. An airport changed to PARIS is valid by itself, so the
    // error names data/game.json, where the destination that refers to it expects another city.
    const char* errorFile; // file the error must name, relative to the content root
    // An empty pointer stands for the whole document. It is used when a required member is
    // missing, as there is no place to point at, whereas a misspelt member is named itself.
    const char* pointer;   // JSON pointer the error must name
    const char* mention;   // a fragment of what was expected
};

} // namespace

// A reference written in another form of the same path ("days/./d1.json") names the same
// file: it is loaded once and shared.
TEST(ConfigContentErrors, ReferencesToOneFileInAnotherFormShareItsAsset)
{
    std::map<std::string, json> files = ValidFiles();
    // Dropping the first five characters removes "days/", so "days/d1.json" becomes "d1.json" and
    // the new reference reads "days/./d1.json".
    files["game.json"]["daysList"][1] = "days/./" + files["game.json"]["daysList"][0].get<std::string>().substr(5);
    // This form has a doubled slash and a folder that is entered only to be left again, so
    // "days//x/../d1.json" must also come down to the path of the first day.
    files["game.json"]["daysList"][2] = "days//x/../" + files["game.json"]["daysList"][0].get<std::string>().substr(5);
    ContentFolder folder(files);
    const auto content = ContentDatabase::Load();
    // The list of days keeps its three entries even though they all point to one asset, while
    // AllDays holds each loaded file once.
    ASSERT_EQ(content->Days().size(), 3u);
    EXPECT_EQ(content->Days()[0], content->Days()[1]);
    EXPECT_EQ(content->Days()[0], content->Days()[2]);
    EXPECT_EQ(content->AllDays().size(), 1u);
}

TEST(ConfigContentErrors, TheValidFixtureLoads)
{
    // The folder has to be set up before the load and outlive it, because Load is given no path.
    // This test is the base for the broken cases: they only prove something if the unedited files
    // load.
    ContentFolder folder(ValidFiles());
    const auto content = ContentDatabase::Load();
    ASSERT_EQ(content->Days().size(), 3u);
    EXPECT_EQ(content->Days()[0], content->FindDay("days/d1.json"));
    // The first and third day refer to the same contract file, so they must hold the same object.
    EXPECT_EQ(content->Days()[0]->contracts[0], content->Days()[2]->contracts[0]); // loaded once
    EXPECT_EQ(content->AllLevels().size(), 1u);
    const BagLevelData* level = content->AllLevels()[0]->As<BagLevelData>();
    ASSERT_NE(level, nullptr);
    // Bag levels report kind 1 and passenger levels 2, which agrees with bags being played first.
    EXPECT_EQ(level->GetIntType(), 1);
    EXPECT_EQ(level->m_familiesToReject, std::vector<ProductFamily>{ProductFamily::WEAPONS});
    EXPECT_EQ(level->m_maxNumberOfArticles, 0);
    // The family written in the bag file must arrive unchanged with the article.
    EXPECT_EQ(content->Bags().Find("bag_clean")->articles[1],
              (ArticleData{ProductId::GLASSES, ProductFamily::CLOTHES}));
    const GameData& game = content->Game();
    EXPECT_EQ(game.showTimeOnFail, 1.25f); // defaults for what the file leaves out
    EXPECT_EQ(game.scanMovementSensibility.y, 115.0f);
    EXPECT_EQ(game.successCoinsMultiplier, 5);
    EXPECT_EQ(game.vipPlanePassengers, MinMaxInt(1, 5));
    // The colour text is split into pairs of hexadecimal digits. Red is 9F, which is 159, and 159
    // / 255 gives about 0.62. The comparison allows for float rounding.
    EXPECT_FLOAT_EQ(game.destinationsList[0].destinationFile->cityColor.r, 0x9F / 255.0f);
}

TEST(ConfigContentErrors, EachBrokenFileNamesTheFileAndThePlace)
{
    // Each row makes a single change, so the reported place can only come from that change. Where
    // a list is edited, the pointer also shows which element was refused, counted from 0.
    const BrokenCase cases[] = {
        {"wrong type", "game.json", [](json& j) { j["conveyorBeltSpeed"] = "fast"; }, "data/game.json",
         "/conveyorBeltSpeed", "a number greater than 0 (found \"fast\")"},
        {"number out of range", "game.json", [](json& j) { j["vIPContractSpawnChance"] = 1.5; }, "data/game.json",
         "/vIPContractSpawnChance", "from 0 to 1"},
        {"zero belt speed", "game.json", [](json& j) { j["conveyorBeltSpeed"] = 0; }, "data/game.json",
         "/conveyorBeltSpeed", "greater than 0"},
        {"misspelt field", "game.json", [](json& j) { j["conveyorBeltSped"] = 3; }, "data/game.json",
         "/conveyorBeltSped", "known field of GameData"},
        {"missing required field", "contracts/c.json", [](json& j) { j.erase("MinMoney"); }, "data/contracts/c.json",
         "", "MinMoney"},
        {"maximum below minimum", "contracts/c.json", [](json& j) { j["MaxMoney"] = 5; }, "data/contracts/c.json",
         "/MaxMoney", "at least 10"},
        {"missing airport colour", "airports/ny.json", [](json& j) { j.erase("cityColor"); }, "data/airports/ny.json",
         "", "cityColor"},
        {"bad colour", "airports/ny.json", [](json& j) { j["cityColor"] = "#12345"; }, "data/airports/ny.json",
         "/cityColor", "colour"},
        {"texture of the wrong type", "airports/ny.json", [](json& j) { j["inGameSprite"] = 5; },
         "data/airports/ny.json", "/inGameSprite", "a texture"},
        {"unknown destination name", "game.json", [](json& j) { j["destinationsList"][0]["destination"] = "LONDON"; },
         "data/game.json", "/destinationsList/0/destination", "Destination name (\"LONDON\""},
        {"NONE as a destination", "game.json", [](json& j) { j["destinationsList"][0]["destination"] = "NONE"; },
         "data/game.json", "/destinationsList/0/destination", "NONE"},
        {"airport of another city", "airports/ny.json", [](json& j) { j["airport"] = "PARIS"; }, "data/game.json",
         "/destinationsList/0/destinationFile", "airport of PARIS"},
        {"unknown product id", "game.json",
         [](json& j) {
             // The braces build a JSON array of two names. The first is a valid product, so the
             // error must point at index 1 and not at the list as a whole.
             j["rejectedArticles"] = {"KATANA", "LIGHTSABER"};
         },
         "data/game.json", "/rejectedArticles/1", "ProductId"},
        {"unknown family", "levels/bag.json", [](json& j) { j["m_familiesToReject"] = {"WEAPON"}; },
         "data/levels/bag.json", "/m_familiesToReject/0", "ProductFamily"},
        {"dangling day file", "game.json", [](json& j) { j["daysList"][2] = "days/d9.json"; }, "data/game.json",
         "/daysList/2", "data/days/d9.json does not exist"},
        {"dangling contract file", "days/d2.json", [](json& j) { j["contracts"][0] = "contracts/none.json"; },
         "data/days/d2.json", "/contracts/0", "does not exist"},
        {"dangling level file", "contracts/c.json", [](json& j) { j["levels"][0] = "levels/none.json"; },
         "data/contracts/c.json", "/levels/0", "does not exist"},
        {"dangling bag name", "levels/bag.json", [](json& j) { j["objectsToScan"][1] = "bag_ghost"; },
         "data/levels/bag.json", "/objectsToScan/1", "bag_ghost"},
        {"gap in the bag row", "levels/bag.json", [](json& j) { j["objectsToScan"][0] = nullptr; },
         "data/levels/bag.json", "/objectsToScan/0", "gaps are not allowed"},
        {"reference out of the data folder", "game.json", [](json& j) { j["daysList"][0] = "../secret.json"; },
         "data/game.json", "/daysList/0", "under data/"},
        {"reference climbing back out", "game.json", [](json& j) { j["daysList"][0] = "days/../../secret.json"; },
         "data/game.json", "/daysList/0", "under data/"},
        {"absolute reference", "game.json", [](json& j) { j["daysList"][0] = "/days/d1.json"; }, "data/game.json",
         "/daysList/0", "under data/"},
        {"reference to a folder", "game.json", [](json& j) { j["daysList"][0] = "days/"; }, "data/game.json",
         "/daysList/0", "under data/"},
        {"reference without .json", "game.json", [](json& j) { j["daysList"][0] = "days/.json"; }, "data/game.json",
         "/daysList/0", "under data/"},
        {"too few days", "game.json", [](json& j) { j["daysList"].erase(2); }, "data/game.json", "/daysList",
         "at least 3 days"},
        {"day without contracts", "days/d1.json", [](json& j) { j["contracts"] = json::array(); }, "data/days/d1.json",
         "/contracts", "at least one contract"},
        {"unknown level type", "levels/bag.json", [](json& j) { j["type"] = "BossLevelData"; }, "data/levels/bag.json",
         "/type", "BagLevelData"},
        {"icon count differs from objectives", "levels/bag.json",
         [](json& j) { j["m_objectiveSprites"].push_back("extra"); }, "data/levels/bag.json", "/m_objectiveSprites",
         "one icon per objective"},
        {"miscellaneous article without family", "bags.json", [](json& j) { j["bags"][0]["articles"][0] = "BOOK"; },
         "data/bags.json", "/bags/0/articles/0", "BOOK"},
        {"duplicate bag name", "bags.json", [](json& j) { j["bags"][1]["name"] = "bag_clean"; }, "data/bags.json",
         "/bags/1/name", "already taken"},
        {"first destination locked", "game.json", [](json& j) { j["destinationsList"][0]["daysToUnlock"] = 2; },
         "data/game.json", "/destinationsList/0/daysToUnlock", "0 for the first destination"},
        {"fractional whole number", "levels/bag.json", [](json& j) { j["m_maxNumberOfArticles"] = 2.5; },
         "data/levels/bag.json", "/m_maxNumberOfArticles", "a whole number of at least 0 (found 2.5)"},
        {"number too large for its type", "levels/bag.json",
         [](json& j) { j["m_maxNumberOfArticles"] = 10000000000LL; }, "data/levels/bag.json", "/m_maxNumberOfArticles",
         "fits in 32 bits"},
        {"wrong type of flag", "days/d1.json", [](json& j) { j["HasVIPPassenger"] = "yes"; }, "data/days/d1.json",
         "/HasVIPPassenger", "true or false"},
        // A file of another kind is the fault of the file that lists it.
        {"airport listed as a level", "contracts/c.json", [](json& j) { j["levels"][0] = "airports/ny.json"; },
         "data/contracts/c.json", "/levels/0", "a level file (data/airports/ny.json has no \"type\" member"},
        {"level listed as a contract", "days/d1.json", [](json& j) { j["contracts"][0] = "levels/bag.json"; },
         "data/days/d1.json", "/contracts/0", "a contract file"},
        {"contract listed as a day", "game.json", [](json& j) { j["daysList"][1] = "contracts/c.json"; },
         "data/game.json", "/daysList/1", "a day file"},
        {"day listed as an airport", "game.json",
         [](json& j) { j["destinationsList"][0]["destinationFile"] = "days/d1.json"; }, "data/game.json",
         "/destinationsList/0/destinationFile", "an airport file"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a new set of valid files, so no edit carries over into the next
        // one.
        if (const std::optional<ContentError> e = LoadError(ValidFiles(), c.file, c.edit)) {
            EXPECT_EQ(e->file(), c.errorFile);
            EXPECT_EQ(e->pointer(), c.pointer);
            const std::string message = e->what();
            EXPECT_NE(message.find(c.errorFile), std::string::npos) << message;
            // The message writes an empty pointer as "/". For the missing MinMoney the pointer is
            // therefore empty, while the text must contain ": at /".
            EXPECT_NE(message.find(std::string(": at ") + (*c.pointer ? c.pointer : "/")), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.mention), std::string::npos) << message;
        }
    }
}

TEST(ConfigContentErrors, MissingAndMalformedFilesAreNamed)
{
    {
        // Each half of this test has a block of its own, so its content folder is gone before the
        // next one is made.
        std::map<std::string, json> files = ValidFiles();
        files.erase("game.json");
        ContentFolder folder(files);
        try {
            ContentDatabase::Load();
            // Reached only if the load did not throw, so content that loads by mistake fails the
            // test instead of passing unnoticed.
            ADD_FAILURE() << "loaded without a game file";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "data/game.json");
            EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos);
        }
    }
    {
        ContentFolder folder(ValidFiles());
        // Written as raw text over the valid file, because a parsed JSON value cannot hold a
        // syntax error. The comma after the only contract is what breaks it.
        folder.Write("days/d2.json", "{\"contracts\": [\"contracts/c.json\",]}");
        try {
            ContentDatabase::Load();
            ADD_FAILURE() << "loaded a malformed file";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find("days/d2.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.line(), 1);
        }
    }
}

// Something other than a file where a content file should be: named for what it is (a FIFO
// would block the read for ever), never reported as missing.
TEST(ConfigContentErrors, AFolderOrAFifoInPlaceOfAFileIsNamed)
{
    // Each row pairs a function that puts something at the given path with the words the error
    // must use for it.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* found;
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "expected a file, found a folder"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "expected a file, found a FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, json> files = ValidFiles();
        // The regular contract file is taken out first, so that its path is free for the folder or
        // the FIFO.
        files.erase("contracts/c.json");
        ContentFolder folder(files);
        // With the contract file gone, nothing else here ensures that its parent folder exists,
        // and mkfifo does not create parents.
        fs::create_directories(Resources::ContentRoot() / "data" / "contracts");
        c.make(Resources::ContentRoot() / "data" / "contracts" / "c.json");
        try {
            ContentDatabase::Load();
            ADD_FAILURE() << "loaded without the contract file";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find("contracts/c.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.found), std::string::npos) << e.what();
        }
    }
}

TEST(ConfigContentErrors, BagNamesAreCheckedAgainstTheSceneWhenAChecklistIsGiven)
{
    ContentFolder folder(ValidFiles());
    ContentLoadOptions options;
    // Only bag_clean is accepted here, although bags.json defines both bags. The second entry of
    // the row must therefore fail on this check alone, which is why the pointer ends in 1.
    options.templateExists = [](std::string_view name) { return name == "bag_clean"; };
    try {
        ContentDatabase::Load(options);
        ADD_FAILURE() << "loaded a level naming an unknown template";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "data/levels/bag.json");
        EXPECT_EQ(e.pointer(), "/objectsToScan/1");
        EXPECT_NE(std::string(e.what()).find("bag template of the scene"), std::string::npos);
    }
    // The same folder loads once the check accepts each name, which shows that nothing else was
    // wrong with it.
    options.templateExists = [](std::string_view) { return true; };
    EXPECT_NO_THROW(ContentDatabase::Load(options));
}

namespace {
// A level kind the game does not ship, registered by the test alone.
class TestPassengerLevel : public LevelData {
public:
    // The same text as the "type" member of the level file and the name registered in the test
    // below.
    static constexpr std::string_view kClassName = "ExtraLevelData";
    // Shares the kind number of the passenger levels, which places this level after the bag level
    // in the sorted list.
    int GetIntType() const override { return LevelKind::Passenger; }
    std::string_view ClassName() const override { return kClassName; }
    int passengers = 0;
};
} // namespace

TEST(ConfigContentErrors, OtherLevelKindsPlugInThroughTheRegistry)
{
    std::map<std::string, json> files = ValidFiles();
    files["levels/passengers.json"] = json::parse(R"({"type": "ExtraLevelData", "passengers": 4})");
    // The passenger level is listed first, so the sorted order checked below differs from the
    // authored one.
    files["contracts/c.json"]["levels"] = {"levels/passengers.json", "levels/bag.json"};
    ContentFolder folder(files);

    LevelKindRegistry kinds;
    // The registry handed over in the options is used instead of the standard one, so the bag kind
    // has to be registered here as well, or levels/bag.json could not be loaded.
    RegisterBagLevelKind(kinds);
    kinds.Register("ExtraLevelData", LevelKind::Passenger,
                   [](const Resources::JsonReader& level, const LevelLoadContext&) {
                       // The function builds the level from its JSON reader and fills only its own
                       // field. The file name is not set here, yet the check further down expects
                       // it, so the loader adds it afterwards.
                       auto data = std::make_unique<TestPassengerLevel>();
                       data->passengers = level.At("passengers").Int();
                       return data;
                   });
    ContentLoadOptions options;
    // Only a pointer is stored, so the registry must stay alive until the load is done.
    options.levelKinds = &kinds;
    const auto content = ContentDatabase::Load(options);
    Contract* contract = content->FindContract("contracts/c.json");
    ASSERT_NE(contract, nullptr);
    const auto& sorted = contract->GetSortedLevels();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0]->ClassName(), "BagLevelData");
    ASSERT_NE(sorted[1]->As<TestPassengerLevel>(), nullptr);
    EXPECT_EQ(sorted[1]->As<TestPassengerLevel>()->passengers, 4);
    EXPECT_EQ(sorted[1]->fileName, "levels/passengers.json");

    // The standard registry does not know that kind yet: a clear error, not a crash.
    try {
        // The same files are loaded without options this time. The error names the level file and
        // its type, not the contract that lists it.
        ContentDatabase::Load();
        ADD_FAILURE() << "loaded an unregistered level kind";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "data/levels/passengers.json");
        EXPECT_EQ(e.pointer(), "/type");
    }
}

TEST(ConfigContentErrors, PassengerLevelsLoadAndNameWhatIsWrong)
{
    std::map<std::string, json> files = ValidFiles();
    // The three passengers cover a complete entry, one without a name and with both counts at 0,
    // and one that leaves out nbValid.
    files["levels/passengers.json"] = json::parse(R"({"type": "PassengerLevelData", "passengersObjects": [
        {"name": "a", "nbValid": 2, "nbRejected": 1}, {"nbValid": 0, "nbRejected": 0}, {"nbRejected": 3}]})");
    files["contracts/c.json"]["levels"] = {"levels/passengers.json", "levels/bag.json"};
    {
        ContentFolder folder(files);
        const auto content = ContentDatabase::Load();
        const auto& sorted = content->FindContract("contracts/c.json")->GetSortedLevels();
        ASSERT_EQ(sorted.size(), 2u);
        // The contract lists the passenger level first, but it is expected at index 1, behind the
        // bag level.
        const PassengerLevelData* level = sorted[1]->As<PassengerLevelData>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetIntType(), 2);
        ASSERT_EQ(level->passengersObjects.size(), 3u);
        EXPECT_EQ(level->passengersObjects[0].name, "a");
        EXPECT_EQ(level->passengersObjects[0].nbValid, 2);
        EXPECT_EQ(level->passengersObjects[2].nbValid, 0); // a count left out is none
        EXPECT_EQ(level->passengersObjects[2].nbRejected, 3);
    }
    const BrokenCase cases[] = {
        {"more objects than body locations", "levels/passengers.json",
         [](json& j) {
             // The limit applies to the sum: 4 valid and 4 rejected objects make 8, one more than
             // the 7 allowed, though either count alone would fit. The pointer therefore names the
             // passenger and not one of the counts.
             j["passengersObjects"][1] = {{"nbValid", 4}, {"nbRejected", 4}};
         },
         "data/levels/passengers.json", "/passengersObjects/1", "at most 7 hidden objects"},
        {"negative count", "levels/passengers.json", [](json& j) { j["passengersObjects"][0]["nbRejected"] = -1; },
         "data/levels/passengers.json", "/passengersObjects/0/nbRejected", "at least 0"},
        {"unknown field", "levels/passengers.json", [](json& j) { j["passengersObjects"][0]["nbForbidden"] = 1; },
         "data/levels/passengers.json", "/passengersObjects/0/nbForbidden", "known field of ObjectsParameters"},
        {"no passenger", "levels/passengers.json", [](json& j) { j["passengersObjects"] = json::array(); },
         "data/levels/passengers.json", "/passengersObjects", "at least one passenger"},
    };
    for (const BrokenCase& c : cases) {
        // The edit goes into a copy of the files that already contain the passenger level, so the
        // rows stay independent and start from content that loaded above.
        std::map<std::string, json> broken = files;
        c.edit(broken[c.file]);
        ContentFolder folder(broken);
        try {
            ContentDatabase::Load();
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.errorFile) << c.what;
            EXPECT_EQ(e.pointer(), c.pointer) << c.what;
            // The name of the case is added to each message, since this loop sets no trace that
            // would tell the rows apart.
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.what << ": " << e.what();
        }
    }
}
