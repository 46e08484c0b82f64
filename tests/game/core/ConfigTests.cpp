// The configuration data model: the real content, the enumerations' names, and the
// operations of the data assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/BagLevelData.h"
#include "game/core/PassengerLevelData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/ContractType.h"
#include "game/core/CustomizationCategory.h"
#include "game/core/CustomizationID.h"
#include "game/ShippedContentTest.h"

namespace {

// Loads the shipped content once for the whole file.
class ConfigRealContent : public ShippedContentTest {};

// Answers whether the level's rules call for rejecting the bag. One matching article is enough, by
// its id or by its family, and the number of articles only matters when none matched. The bag
// level test below uses it to work out from the data how many bags of a row should be stopped.
bool MustReject(const BagLevelData& level, const BagTemplateData& bag)
{
    for (const ArticleData& article : bag.articles) {
        // The family stored with the article is compared, not the default family of its id, so an
        // article that sets its own family in the bag data is judged by that one.
        const auto& ids = level.m_idsToReject;
        const auto& families = level.m_familiesToReject;
        if (std::find(ids.begin(), ids.end(), article.id) != ids.end() ||
            std::find(families.begin(), families.end(), article.family) != families.end())
            return true;
    }
    // A limit of 0 means that no limit applies. The limit itself is still allowed: with 3, a bag
    // of three articles passes and a bag of four is rejected.
    return level.m_maxNumberOfArticles > 0 && static_cast<int>(bag.articles.size()) > level.m_maxNumberOfArticles;
}

} // namespace

TEST_F(ConfigRealContent, HasEveryDestinationOnceWithItsOwnAirport)
{
    const GameData& game = s_content->Game();
    // The enumeration has nine names including NONE, which leaves eight cities. With the size
    // fixed at eight, a city listed twice pushes another one out, and the count per name further
    // down shows it.
    ASSERT_EQ(game.destinationsList.size(), 8u);
    std::set<Destination> seen;
    for (const DestinationData& entry : game.destinationsList) {
        // This has to be a fatal check, because the lines after it dereference the pointer.
        ASSERT_NE(entry.destinationFile, nullptr);
        EXPECT_EQ(entry.destinationFile->airport, entry.destination);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the name has the prefix.
        EXPECT_EQ(entry.destinationFile->cityName.rfind("city_", 0), 0u) << entry.destinationFile->cityName;
        EXPECT_TRUE(entry.destinationFile->contractSprite && entry.destinationFile->successSprite &&
                    entry.destinationFile->pictoSprite);
        ASSERT_TRUE(entry.destinationFile->luggageIndicatorTexture && entry.destinationFile->inGameSprite);
        EXPECT_FALSE(entry.destinationFile->luggageIndicatorTexture->name().empty());
        EXPECT_GT(entry.multiplicator, 0.0f);
        seen.insert(entry.destination);
    }
    // A set counts a value as 0 or 1, so every named city must have been met, and NONE must not.
    for (const auto& [value, name] : EnumTable<Destination>::entries)
        EXPECT_EQ(seen.count(value), value == Destination::NONE ? 0u : 1u) << name;
    EXPECT_EQ(game.destinationsList[0].daysToUnlock, 0);
    EXPECT_EQ(s_content->Airport(Destination::TOKYO)->airport, Destination::TOKYO);
}

TEST_F(ConfigRealContent, HasSevenDaysOrMoreWithSmallMediumAndLargeContracts)
{
    const auto& days = s_content->Days();
    ASSERT_GE(days.size(), 7u);
    // Day 1 is the tutorial: the board is skipped and its first contract is played.
    ASSERT_FALSE(days[0]->contracts.empty());
    for (std::size_t d = 1; d < days.size(); ++d) {
        std::set<std::size_t> sizes;
        for (Contract* contract : days[d]->contracts) {
            // Contracts of three levels or more all count as 3, so the day must offer exactly the
            // sizes 1, 2 and 3. A contract without levels would add a 0 to the set and fail the
            // comparison.
            sizes.insert(std::min<std::size_t>(contract->levels.size(), 3));
            EXPECT_GT(contract->MinMoney, 0.0f);
            EXPECT_GT(contract->MaxMoney, contract->MinMoney);
        }
        EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3})) << days[d]->fileName;
    }
    const GameData& game = s_content->Game();
    EXPECT_GT(game.conveyorBeltSpeed, 0.0f);
    EXPECT_GT(game.vIPContractSpawnChance, 0.0f);
    EXPECT_LE(game.vIPContractSpawnChance, 1.0f);
    EXPECT_FALSE(game.rejectedArticles.empty());
    // The two passenger ranges may not even touch, so no passenger count can belong to both a
    // small and a large plane.
    EXPECT_LT(game.smallPlanePassengers.max, game.largePlanePassengers.min);
}

TEST_F(ConfigRealContent, PassengerLevelsFromDayTwoHavePassengersToLetThroughAndToStop)
{
    int passengerLevels = 0;
    for (const auto& level : s_content->AllLevels()) {
        const PassengerLevelData* passengers = level->As<PassengerLevelData>();
        // The cast answers null for a level of another kind, which makes it the filter of this
        // loop.
        if (!passengers)
            continue;
        ++passengerLevels;
        int guilty = 0;
        // Counts passengers, not objects: one passenger with three rejected objects still adds 1.
        for (const ObjectsParameters& p : passengers->passengersObjects)
            guilty += p.nbRejected > 0 ? 1 : 0;
        EXPECT_GT(guilty, 0) << level->fileName;
        // Together with the check above, this needs at least two passengers: of four, between one
        // and three may be guilty.
        EXPECT_LT(guilty, static_cast<int>(passengers->passengersObjects.size())) << level->fileName;
    }
    // Without a minimum, the loop above would also pass on content that has no passenger level at
    // all.
    EXPECT_GE(passengerLevels, 7);
    const auto& days = s_content->Days();
    bool vipDay = false;
    // The first day is left out, so a tutorial without passengers is accepted. Each later day
    // needs a passenger level, while a VIP passenger is needed on just one of them.
    for (std::size_t d = 1; d < days.size(); ++d) {
        bool hasPassengers = false;
        for (Contract* contract : days[d]->contracts)
            for (LevelData* level : contract->levels)
                hasPassengers = hasPassengers || level->As<PassengerLevelData>();
        EXPECT_TRUE(hasPassengers) << days[d]->fileName;
        vipDay = vipDay || days[d]->HasVIPPassenger;
    }
    EXPECT_TRUE(vipDay);
}

TEST_F(ConfigRealContent, EveryBagLevelHasBagsToApproveAndToRejectAndNamesItsObjectives)
{
    int bagLevels = 0;
    for (const auto& level : s_content->AllLevels()) {
        const BagLevelData* bags = level->As<BagLevelData>();
        if (!bags)
            continue; // the other kinds are checked by their own tests
        ++bagLevels;
        int rejects = 0;
        for (const std::string& name : bags->objectsToScan) {
            // The level stores only names, so each one is resolved through the bag list. The check
            // on the result is fatal because the bag is dereferenced next.
            const BagTemplateData* bag = s_content->Bags().Find(name);
            ASSERT_NE(bag, nullptr) << name;
            rejects += MustReject(*bags, *bag) ? 1 : 0;
        }
        EXPECT_GT(rejects, 0) << level->fileName;
        // Entries of the row are counted, not distinct bags, so a bag listed twice counts twice on
        // both sides. At least one entry must be rejected and at least one approved.
        EXPECT_LT(rejects, static_cast<int>(bags->objectsToScan.size())) << level->fileName;
        ASSERT_FALSE(bags->m_objectives.empty()) << level->fileName;
        ASSERT_EQ(bags->m_objectiveSprites.size(), bags->m_objectives.size());
        for (const std::string& id : bags->m_objectives)
            EXPECT_EQ(id.rfind("objective_", 0), 0u) << id;
        // Every rule of the level is announced by at least one objective line.
        const std::size_t rules = (bags->m_idsToReject.empty() ? 0 : 1) + bags->m_familiesToReject.size() +
                                  (bags->m_maxNumberOfArticles > 0 ? 1 : 0);
        // All rejected ids together count as one rule, each family as one and the article limit as
        // one. Two ids, two families and a limit make 1 + 2 + 1 = 4, so at least four objective
        // lines are needed.
        EXPECT_GE(bags->m_objectives.size(), rules) << level->fileName;
    }
    EXPECT_GE(bagLevels, 7);
}

// --- Enumerations ---------------------------------------------------------------------

namespace {
// One row of the table test. The plain function pointer lets checks of different enumerations,
// each its own template instance, stand in the same array.
struct EnumCase {
    const char* name;
    std::size_t expectedCount;
    // Checks every value's name round trip and that values and names are unique; answers
    // the number of entries.
    std::size_t (*check)();
};

// Goes through the name table of E and converts each entry in both directions. An insert that
// reports false means that the value or the name was already there. The checks are of the
// non-fatal kind, since fatal ones can only be used in functions that return void.
template <typename E>
std::size_t CheckRoundTrip()
{
    std::set<long long> values;
    std::set<std::string> names;
    for (const auto& [value, name] : EnumTable<E>::entries) {
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(EnumFromName<E>(name), value) << name;
        EXPECT_TRUE(values.insert(static_cast<long long>(value)).second) << "duplicate value of " << name;
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
    }
    EXPECT_EQ(EnumFromName<E>("NOT_A_NAME"), std::nullopt);
    EXPECT_EQ(EnumFromName<E>(""), std::nullopt);
    // The caller compares this with a written count, because an entry missing from the table is
    // simply never visited by the loop above.
    return EnumCount<E>();
}
} // namespace

TEST(ConfigEnums, EveryNameRoundTripsAndTablesAreComplete)
{
    // Adding or removing a value of one of these enumerations means changing its count here too.
    const EnumCase cases[] = {
        {"ProductId", 123, &CheckRoundTrip<ProductId>},
        {"ProductFamily", 16, &CheckRoundTrip<ProductFamily>},
        {"Destination", 9, &CheckRoundTrip<Destination>},
        {"CustomizationID", 44, &CheckRoundTrip<CustomizationID>},
        {"CustomizationCategory", 8, &CheckRoundTrip<CustomizationCategory>},
        {"ContractType", 3, &CheckRoundTrip<ContractType>},
    };
    for (const EnumCase& c : cases) {
        // The checks sit in a shared template, so a failure there would not tell by its line which
        // enumeration it belongs to. The trace adds the name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check(), c.expectedCount);
    }
}

TEST(ConfigEnums, ValuesAndSpellingsAreTheFixedOnes)
{
    // Bands that start at the even hundred, gaps of the miscellaneous band, odd spellings.
    EXPECT_EQ(static_cast<int>(ProductId::DIAMOND), 1500);
    EXPECT_EQ(static_cast<int>(ProductId::VIP_PIG), 1800);
    EXPECT_EQ(static_cast<int>(ProductId::BIOCULARS), 2000);
    EXPECT_EQ(static_cast<int>(ProductId::KEY), 2009);
    EXPECT_EQ(static_cast<int>(ProductId::WOODENHORSE), 2032);
    EXPECT_EQ(EnumName(ProductId::KNUCLEDUSTER), "KNUCLEDUSTER");
    EXPECT_EQ(EnumName(ProductId::TOOTHPASTER), "TOOTHPASTER");
    EXPECT_EQ(EnumName(static_cast<ProductId>(2005)), "2005"); // a gap prints as its number
    EXPECT_EQ(static_cast<int>(ProductFamily::TOILETERY), 210);
    EXPECT_EQ(static_cast<int>(Destination::NONE), 100);
    // The two neighbouring literals join into RIO_DE_JANEIROVisited.
    EXPECT_EQ(EnumName(Destination::RIO_DE_JANEIRO) + "Visited", "RIO_DE_JANEIRO"
                                                                 "Visited");
    EXPECT_EQ(static_cast<int>(CustomizationID::NO_FACIAL_HAIR), 50);
    EXPECT_EQ(static_cast<int>(CustomizationID::RED_NOSE), 104);
    EXPECT_EQ(static_cast<int>(CustomizationID::SUIT_BLACK_BLAKCTIE), 401);
    EXPECT_EQ(static_cast<int>(CustomizationID::UNKNOWN), 100000);
    EXPECT_EQ(static_cast<int>(CustomizationCategory::BAGSCANNERS), 7);
    EXPECT_EQ(static_cast<int>(ContractType::BIG), 2);
}

TEST(ConfigEnums, ArticleFamilyDefaultsFollowTheBandsExceptMiscellaneous)
{
    EXPECT_EQ(DefaultProductFamily(ProductId::KATANA), ProductFamily::WEAPONS);
    EXPECT_EQ(DefaultProductFamily(ProductId::RING), ProductFamily::JEWELRY);
    EXPECT_EQ(DefaultProductFamily(ProductId::VIP_STAR), ProductFamily::VIP);
    EXPECT_EQ(DefaultProductFamily(ProductId::BANANA), ProductFamily::FRUITS);
    EXPECT_EQ(DefaultProductFamily(ProductId::CRAB), ProductFamily::ANIMALS);
    EXPECT_EQ(DefaultProductFamily(ProductId::FLIPFLOP), ProductFamily::CLOTHES);
    // No default exists for this article, so the family has to come from the data. The loader
    // refuses a bag article in that position, as the BOOK case of the content error tests shows.
    EXPECT_EQ(DefaultProductFamily(ProductId::SCISSORS), std::nullopt);
}

// --- Operations of the data assets ------------------------------------------------------

namespace {
// A level that reports whatever kind it is constructed with, so that the order of levels can be
// tested without loading content.
class FakeLevel : public LevelData {
public:
    explicit FakeLevel(int type) : m_type(type) {}
    int GetIntType() const override { return m_type; }
    std::string_view ClassName() const override { return "FakeLevel"; }

private:
    int m_type;
};

AirportData MakeAirport(Destination city)
{
    AirportData airport;
    airport.airport = city;
    return airport;
}

GameData ThreeDestinations()
{
    // The airports are static because the destination records keep pointers to them, and those
    // pointers must stay valid after the function has returned the data by value.
    static const AirportData ny = MakeAirport(Destination::NY);
    static const AirportData paris = MakeAirport(Destination::PARIS);
    static const AirportData giza = MakeAirport(Destination::GIZA);
    GameData game;
    game.destinationsList = {
        {Destination::NY, &ny, 1.0f, 0}, {Destination::PARIS, &paris, 1.5f, 0}, {Destination::GIZA, &giza, 2.0f, 1}};
    return game;
}
} // namespace

TEST(ConfigModel, SortedLevelsPlayCheckInThenBagsThenPassengersAndAreCached)
{
    // The kinds are listed out of playing order and the bag kind appears twice. The expected list
    // keeps the two bag levels in their authored order, so sorting must not swap levels of equal
    // kind.
    FakeLevel passenger(LevelKind::Passenger), bag(LevelKind::Bag), checkIn(LevelKind::LuggageCheck),
        secondBag(LevelKind::Bag);
    Contract contract;
    contract.levels = {&passenger, &bag, &checkIn, &secondBag};
    const std::vector<LevelData*> expected = {&checkIn, &bag, &secondBag, &passenger};
    EXPECT_EQ(contract.GetSortedLevels(), expected);
    EXPECT_EQ(contract.sortedLevels, expected);
    // Built once per run: a later change of the authored list does not show.
    contract.levels.pop_back();
    EXPECT_EQ(contract.GetSortedLevels(), expected);
}

TEST(ConfigModel, DestinationLookups)
{
    const GameData game = ThreeDestinations();
    EXPECT_EQ(game.GetDestinationIndex(Destination::PARIS), 1);
    EXPECT_EQ(game.GetDestinationIndex(Destination::TOKYO), -1);
    EXPECT_EQ(game.GetDestinationData(Destination::GIZA).destination, Destination::GIZA);
    // Not in the list: the first record, while the index says -1.
    EXPECT_EQ(game.GetDestinationData(Destination::TOKYO).destination, Destination::NY);

    // A fixed seed makes the draws below the same on each run.
    Random::InitState(7);
    std::set<Destination> drawn;
    for (int i = 0; i < 200; ++i) {
        // The argument tells how many records from the front of the list may be drawn: 1 leaves
        // only NY, 0 also gives NY, and 2 leaves NY and PARIS but never GIZA.
        EXPECT_EQ(game.GetRandomAvailableDestinationData(1).destination, Destination::NY);
        EXPECT_EQ(game.GetRandomAvailableDestinationData(0).destination, Destination::NY);
        EXPECT_NE(game.GetRandomAvailableDestinationData(2).destination, Destination::GIZA);
        drawn.insert(game.GetRandomAvailableDestinationData(50).destination); // clamped to the list
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST(ConfigModel, EmptyDestinationListAnswersAnEmptyRecordAndLogs)
{
    const GameData game;
    // Remembers the log position, so that only lines written from here on are counted. Two lines
    // are expected, one for each of the two lookups.
    std::size_t cursor = Log::TotalWritten();
    EXPECT_EQ(game.GetDestinationData(Destination::NY).destinationFile, nullptr);
    EXPECT_EQ(game.GetRandomAvailableDestinationData(3).destinationFile, nullptr);
    const auto lines = Log::TakeSince(cursor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
}

TEST(ConfigModel, MinMaxIntDrawsExcludeTheMaximum)
{
    Random::InitState(11);
    // Equal bounds give that bound, although the maximum is otherwise excluded.
    EXPECT_EQ(MinMaxInt(3, 3).value(), 3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(MinMaxInt(1, 4).value());
    // Comparing the whole set checks two things at once: 4 is never drawn, and 1, 2 and 3 all turn
    // up.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 200; ++i) {
        const float f = MinMaxFloat(0.5f, 0.75f).value();
        EXPECT_GE(f, 0.5f);
        // Unlike the whole number draw, the float draw may reach its maximum.
        EXPECT_LE(f, 0.75f);
    }
}

TEST(ConfigModel, SelectedContractOutsideTheListIsNoneAndLogged)
{
    Contract a, b;
    DayData day;
    day.fileName = "days/test.json";
    day.contracts = {&a, &b};
    day.indexOfChosenContract = 1;
    EXPECT_EQ(day.GetSelectedContract(), &b);
    // With two contracts the valid indexes are 0 and 1, so 2 is the first one outside.
    day.indexOfChosenContract = 2;
    std::size_t cursor = Log::TotalWritten();
    EXPECT_EQ(day.GetSelectedContract(), nullptr);
    const auto lines = Log::TakeSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("days/test.json"), std::string::npos);
}

TEST_F(ConfigRealContent, RunTimeValuesAreResetToTheirInitialValues)
{
    DayData* day = s_content->Days()[2];
    Contract* contract = day->contracts.back();
    day->indexOfChosenContract = 2;
    contract->Airport = s_content->Airport(Destination::PARIS);
    contract->multiplicator = 1.1f;
    // Fills the cached order, so that the reset has something to clear.
    contract->GetSortedLevels();
    contract->levels[0]->result = 3;
    contract->levels[0]->resultMoney = 42;

    // The content is shared by the tests of this fixture, so this call also keeps the values set
    // above from leaking into the others. The multiplicator goes back to 1, not 0, and the emptied
    // cache lets the order be built anew.
    s_content->ResetRunTimeValues();
    EXPECT_EQ(day->indexOfChosenContract, 0);
    EXPECT_EQ(contract->Airport, nullptr);
    EXPECT_EQ(contract->multiplicator, 1.0f);
    EXPECT_TRUE(contract->sortedLevels.empty());
    EXPECT_EQ(contract->levels[0]->result, 0);
    EXPECT_EQ(contract->levels[0]->resultMoney, 0.0f);
}

TEST_F(ConfigRealContent, SharedFilesAreLoadedOnce)
{
    // The large contract of a day (the board's first) shares its passenger level with the
    // medium one.
    DayData* day = s_content->Days()[1];
    ASSERT_EQ(day->contracts.size(), 3u);
    const std::vector<LevelData*>& large = day->contracts[0]->levels;
    LevelData* shared = day->contracts[1]->levels.back();
    EXPECT_NE(std::find(large.begin(), large.end(), shared), large.end());
    // Pointers are compared: looking the file up must give the very object that the contracts
    // hold, not an equal copy.
    EXPECT_EQ(s_content->FindLevel(shared->fileName), shared);
    std::set<std::string> files;
    for (const auto& level : s_content->AllLevels())
        EXPECT_TRUE(files.insert(level->fileName).second) << level->fileName;
}
