// The unlock list's content checks and the progression manager: where it starts, what it
// grants and how it moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/SaveManager.h"
#include "game/meta/InventoryCustomization.h"
#include "game/meta/ProgressionData.h"
#include "game/meta/ProgressionManager.h"

namespace {
// Builds an entry for a look. The entry has a Sprite object of its own, so sprites can be told
// apart by pointer even though they hold no picture.
UnlockData Item(UnlockType type, CustomizationID id, int miniGames)
{
    UnlockData d;
    d.name = EnumName(id);
    d.type = type;
    d.itemID = id;
    d.itemSprite = std::make_shared<Sprite>();
    d.miniGamesToUnlock = miniGames;
    return d;
}

// A coin entry carries an amount and leaves the item ID and the sprite at their defaults.
UnlockData Coins(int coins, int miniGames)
{
    UnlockData d;
    d.name = "coins";
    d.type = UnlockType::Coin;
    d.coinsToGain = coins;
    d.miniGamesToUnlock = miniGames;
    return d;
}

// Gate (2), scanner (3), 50 coins (4), bag scanner (2); then 100 coins every 5.
ProgressionData SmallList()
{
    ProgressionData data;
    data.coinsSprite = std::make_shared<Sprite>();
    // The tests below count on these positions: 0 gate, 1 scanner, 2 coins, 3 bag scanner, and 4
    // onwards past the end. The entries before the bag scanner need 2 + 3 + 4 = 9 mini-games.
    data.objectsToUnlock = {Item(UnlockType::Gate, CustomizationID::GATE_1, 2),
                            Item(UnlockType::Scanner, CustomizationID::SCANNER_1, 3), Coins(50, 4),
                            Item(UnlockType::BagScanner, CustomizationID::BAGSCANNER_1, 2)};
    data.miniGamesToGainCoins = 5;
    data.coinsToGain = 100;
    return data;
}

// SetUp installs the store before the test body runs, so a test first writes the saved state it
// wants and then calls Start, which makes the manager read it.
class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(&store); }
    void TearDown() override
    {
        // The scene goes first, while the store is still installed, so no component outlives the
        // store it works with.
        scene.reset();
        PlayerPrefs::SetStore(nullptr);
    }

    // The manager (and an inventory with one object per look) in a scene that has started.
    void Start(ProgressionData data = SmallList())
    {
        // Start may be called again in the same test: the assignment destroys the previous scene
        // before the new manager is created.
        scene = std::make_unique<Scene>();
        {
            // The inner block closes the build scope before the first frame. The list and the
            // looks are therefore in place when the components start.
            Scene::BuildScope build(*scene);
            GameObject* managers = scene->CreateObject("Managers");
            progression = managers->CreateChild("ProgressionManager")->AddComponent<ProgressionManager>();
            progression->m_progressionData = std::move(data);
            inventory = managers->CreateChild("InventoryCustomization")->AddComponent<InventoryCustomization>();
            GameObject* looks = scene->CreateObject("Looks");
            // Adds one look with a single scene object. The object is named with EnumName(id), the
            // name that Look() searches for under "Looks".
            const auto add = [&](std::vector<CustomizationElement>& list, CustomizationID id) {
                CustomizationElement e;
                e.custoID = id;
                e.itemObjects.emplace_back(looks->CreateChild(EnumName(id)));
                list.push_back(std::move(e));
            };
            for (CustomizationID id : {CustomizationID::GATE_START, CustomizationID::GATE_1})
                add(inventory->m_gates, id);
            for (CustomizationID id : {CustomizationID::SCANNER_START, CustomizationID::SCANNER_1})
                add(inventory->m_scanners, id);
            for (CustomizationID id : {CustomizationID::BAGSCANNER_START, CustomizationID::BAGSCANNER_1})
                add(inventory->m_bagScanners, id);
        }
        // One frame is enough for the manager to start and pick its current entry.
        scene->Frame(1.0f / 60.0f);
    }

    GameObject* Look(CustomizationID id) const { return scene->Find("Looks/" + EnumName(id)); }

    PrefsStore store;
    std::unique_ptr<Scene> scene;
    ProgressionManager* progression = nullptr;
    InventoryCustomization* inventory = nullptr;
};
} // namespace

// --- the content ------------------------------------------------------------------------------

TEST(UnlockListContent, TheShippedListLoadsAndUnlocksEveryEquipmentLookOnce)
{
    // The content root is shared by the whole program, so the old value is put back for the tests
    // that follow.
    const std::filesystem::path previous = Resources::ContentRoot();
    Resources::SetContentRoot(AS_CONTENT_DIR);
    const ProgressionData data = ProgressionData::Load();
    Resources::SetContentRoot(previous);

    // A multiset keeps duplicates, so a look listed twice shows up as a count of 2; a plain set
    // would hide it.
    std::multiset<CustomizationID> items;
    int coinEntries = 0;
    for (const UnlockData& entry : data.objectsToUnlock) {
        EXPECT_GE(entry.miniGamesToUnlock, 1) << entry.name;
        if (entry.type == UnlockType::Coin) {
            ++coinEntries;
            EXPECT_GT(entry.coinsToGain, 0) << entry.name;
        } else {
            items.insert(entry.itemID);
            // Fatal, because the next line reads through the pointer.
            ASSERT_TRUE(entry.itemSprite) << entry.name;
            EXPECT_FALSE(entry.itemSprite->texture.empty()) << entry.name << " has no picture";
        }
    }
    // The look IDs are a band plus a number from 1 to 4, for example 600 + 2 = 602. Three bands of
    // four give the 12 looks counted below.
    for (int band : {500, 600, 700})
        for (int look = 1; look <= 4; ++look) {
            const auto id = static_cast<CustomizationID>(band + look);
            EXPECT_EQ(items.count(id), 1u) << EnumName(id);
        }
    // Together with the single count of each of the 12 looks, this total proves that the list
    // holds no look outside the three bands.
    EXPECT_EQ(items.size(), 12u);
    EXPECT_GE(coinEntries, 2);
    EXPECT_NE(data.objectsToUnlock.front().type, UnlockType::Coin) << "the first reward is a look";
    EXPECT_GT(data.miniGamesToGainCoins, 0);
    EXPECT_GT(data.coinsToGain, 0);
}

TEST(UnlockListContent, ABadListIsRefusedWithThePlaceAndTheReason)
{
    const std::string entry =
        R"({"name": "x", "type": "Gate", "itemID": "GATE_1", "itemSprite": "s", "miniGamesToUnlock": 2})";
    // Wraps the entries in a document whose other fields are valid, so a refusal can come only
    // from the entries or from the `extra` field.
    const auto file = [](const std::string& entries, const std::string& extra = "") {
        return R"({"coinsSprite": "coin", "miniGamesToGainCoins": 5, "coinsToGain": 100, )" + extra +
               R"("objectsToUnlock": [)" + entries + "]}";
    };
    // `where` is the place the message must name, with entries counted from 0. Two copies of the
    // same entry are reported at /objectsToUnlock/1: the second copy is the one at fault.
    const struct {
        std::string text;
        std::string where;
        std::string what;
    } cases[] = {
        {file(R"({"name": "x", "type": "Scanner", "itemID": "GATE_1", "itemSprite": "s", "miniGamesToUnlock": 2})"),
         "/objectsToUnlock/0/itemID", "Scanner look"},
        {file(R"({"name": "x", "type": "Gate", "itemID": "GATE_START", "itemSprite": "s", "miniGamesToUnlock": 2})"),
         "/objectsToUnlock/0/itemID", "does not own from the start"},
        {file(entry + "," + entry), "/objectsToUnlock/1/itemID", "already in the list"},
        {file(R"({"name": "x", "type": "Coin", "itemID": "GATE_1", "coinsToGain": 5, "miniGamesToUnlock": 2})"),
         "/objectsToUnlock/0/itemID", "no itemID on a Coin"},
        {file(R"({"name": "x", "type": "Coin", "coinsToGain": 0, "miniGamesToUnlock": 2})"),
         "/objectsToUnlock/0/coinsToGain", ""},
        {file(R"({"name": "x", "type": "Gate", "itemID": "GATE_1", "itemSprite": "s", "miniGamesToUnlock": 0})"),
         "/objectsToUnlock/0/miniGamesToUnlock", ""},
        {file(R"({"name": "x", "type": "Prize", "miniGamesToUnlock": 2})"), "/objectsToUnlock/0/type", "UnlockType"},
        {file(""), "/objectsToUnlock", "at least one"},
        {file(entry, R"("bonus": 3, )"), "", "bonus"},
    };
    for (const auto& c : cases) {
        try {
            // The second argument is the file name that the message has to repeat. If Parse
            // returns, ADD_FAILURE records the failure and the loop still goes on to the remaining
            // cases.
            ProgressionData::Parse(c.text, "data/progression.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("data/progression.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

// --- start-up ---------------------------------------------------------------------------------

TEST_F(ProgressionTest, StartUpPicksTheCurrentEntryFromTheStore)
{
    // The columns are the saved index, total and progress, the owned looks, then the expected
    // outcome. At index 3 progress is derived from the total: 10 - 9 = 1, while 4 - 9 is below
    // zero and becomes 0. At index 7, past the four entries, the stored 3 is kept and the
    // requirement is the endless 5.
    const struct {
        const char* what;
        int index, count, done;
        std::vector<CustomizationID> owned;
        int expectIndex, expectDone, expectRequired;
        UnlockType expectType;
    } cases[] = {
        {"a fresh install aims at the first entry", 0, 0, 0, {}, 0, 0, 2, UnlockType::Gate},
        {"at index 0 an owned entry is passed and progress starts again",
         0,
         7,
         5,
         {CustomizationID::GATE_1},
         1,
         0,
         3,
         UnlockType::Scanner},
        {"a coin entry always qualifies",
         0,
         0,
         0,
         {CustomizationID::GATE_1, CustomizationID::SCANNER_1},
         2,
         0,
         4,
         UnlockType::Coin},
        {"inside the list, done comes from the mini-games before it", 3, 10, 0, {}, 3, 1, 2, UnlockType::BagScanner},
        {"never below zero", 3, 4, 3, {}, 3, 0, 2, UnlockType::BagScanner},
        {"past the end, the endless coins with the stored progress", 7, 30, 3, {}, 7, 3, 5, UnlockType::Coin},
    };
    for (const auto& c : cases) {
        // Empties the store, so looks owned in one case do not leak into the next.
        store.OpenInMemory();
        SaveManager::SetObjectToUnlockIndex(c.index);
        SaveManager::SetInt("MiniGamesCount", c.count);
        SaveManager::SetMiniGamesDoneForNextUnlock(c.done);
        for (CustomizationID id : c.owned)
            SaveManager::SetCustomizationUnlocked(id);
        Start();
        EXPECT_EQ(SaveManager::GetObjectToUnlockIndex(), c.expectIndex) << c.what;
        EXPECT_EQ(progression->MiniGamesDoneForNextUnlock(), c.expectDone) << c.what;
        // Start-up also writes its result back, so the manager and the store have to agree.
        EXPECT_EQ(SaveManager::GetMiniGamesDoneForNextUnlock(), c.expectDone) << c.what << " (stored)";
        EXPECT_EQ(progression->MiniGamesRequiredForNextUnlock(), c.expectRequired) << c.what;
        EXPECT_EQ(progression->GetCurrentObjectToUnlockData().type, c.expectType) << c.what;
        // The scene was rebuilt for this case, so the instance must be the new manager and not the
        // one from the case before.
        EXPECT_EQ(ProgressionManager::Instance(), progression) << c.what;
    }
    // Uses the manager left by the last case, index 7, which stands on the endless coins.
    EXPECT_EQ(progression->GetCurrentObjectToUnlockData().coinsToGain, 100);
}

TEST_F(ProgressionTest, AStartWithEveryEntryOwnedAimsAtTheEndlessCoins)
{
    ProgressionData items = SmallList();
    // A coin entry always qualifies at start-up, so leaving it in would stop the search at index 2
    // before the end of the list.
    items.objectsToUnlock.erase(items.objectsToUnlock.begin() + 2); // no coin entry left
    for (CustomizationID id : {CustomizationID::GATE_1, CustomizationID::SCANNER_1, CustomizationID::BAGSCANNER_1})
        SaveManager::SetCustomizationUnlocked(id);
    // The list is passed by copy. The copy shares the same Sprite objects, which lets the last
    // check compare the coin sprite by pointer.
    Start(items);
    EXPECT_TRUE(progression->IsObjectsListComplete());
    // Three entries remain, so index 3 is one past the last.
    EXPECT_EQ(SaveManager::GetObjectToUnlockIndex(), 3);
    EXPECT_EQ(progression->GetCurrentObjectToUnlockData().type, UnlockType::Coin);
    EXPECT_EQ(progression->MiniGamesRequiredForNextUnlock(), 5);
    EXPECT_EQ(progression->GetCurrentObjectToUnlockSprite(), items.coinsSprite);
}

// --- granting and moving on -------------------------------------------------------------------

TEST_F(ProgressionTest, AnUnlockedLookIsOwnedWornAndShownAndTheListMovesOnToTheEndlessCoins)
{
    SaveManager::SetObjectToUnlockIndex(1);
    Start();
    ASSERT_TRUE(Look(CustomizationID::SCANNER_START)->activeSelf()) << "the basic look is worn from the start";
    int changes = 0;
    inventory->OnItemChange.Subscribe([&] { ++changes; });
    // The scanner needs 3 mini-games. The value is set after Start because start-up recomputes the
    // stored progress from the total count and would overwrite it.
    SaveManager::SetMiniGamesDoneForNextUnlock(3);

    // Granting and moving on are two calls: this one gives the look and puts it on, and
    // UpdateNextObjectToUnlock then advances the index and clears the progress.
    progression->UnlockObject();
    EXPECT_TRUE(SaveManager::GetCustomizationUnlockStatus(CustomizationID::SCANNER_1));
    EXPECT_TRUE(SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_1));
    EXPECT_FALSE(SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_START));
    EXPECT_TRUE(Look(CustomizationID::SCANNER_1)->activeSelf());
    EXPECT_FALSE(Look(CustomizationID::SCANNER_START)->activeSelf());
    // The scanner list has two objects, the basic one switched off and the new one switched on,
    // which gives two notifications.
    EXPECT_EQ(changes, 2) << "once per object of the scanner list";
    EXPECT_EQ(inventory->GetActiveScanner(), Look(CustomizationID::SCANNER_1));

    progression->UpdateNextObjectToUnlock();
    EXPECT_EQ(SaveManager::GetObjectToUnlockIndex(), 2);
    EXPECT_EQ(progression->MiniGamesDoneForNextUnlock(), 0);
    EXPECT_EQ(progression->MiniGamesRequiredForNextUnlock(), 4);
    EXPECT_EQ(progression->GetCurrentObjectToUnlockData().coinsToGain, 50);

    // Two more steps go from the coins at 2 to the bag scanner at 3 and then to 4, the end of the
    // list. Moving on does not require the entry to have been granted.
    progression->UpdateNextObjectToUnlock();
    progression->UpdateNextObjectToUnlock();
    EXPECT_TRUE(progression->IsObjectsListComplete());
    EXPECT_EQ(progression->GetCurrentObjectToUnlockData().type, UnlockType::Coin);
    EXPECT_EQ(progression->GetCurrentObjectToUnlockData().coinsToGain, 100);
    EXPECT_EQ(progression->MiniGamesRequiredForNextUnlock(), 5);
    // Indexes outside the list are accepted: 9 answers as endless coins and -1 as not unlocked.
    EXPECT_EQ(progression->GetUnlockIdAtIndex(9), UnlockType::Coin);
    EXPECT_FALSE(progression->IsObjectUnlockedAtIndex(-1));
    EXPECT_FALSE(progression->IsObjectUnlockedAtIndex(2)) << "a coin entry is never owned";
    EXPECT_TRUE(progression->IsObjectUnlockedAtIndex(1));
}
