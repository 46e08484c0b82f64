// The shop catalogue: the shipped file, what the home screen's shop badge answers, and the
// errors a wrong catalogue gets.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "game/core/SaveManager.h"
#include "game/meta/ShopData.h"

namespace {
// Parses the shipped catalogue and small hand-written ones, then checks the lists, the
// affordability answer and the errors. Item and Catalogue produce JSON text, ShopData turns it
// into lists, and ownership comes separately from SaveManager. The fixture therefore gives each
// test its own store, and sets the content root that loading the shipped file needs.
class ShopDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::SetStore(&store);
        previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
    }
    void TearDown() override
    {
        PlayerPrefs::SetStore(nullptr);
        Resources::SetContentRoot(previousRoot);
    }
    PrefsStore store; // in memory
    std::filesystem::path previousRoot;
};

// The id is pasted in unescaped, so it must hold no quotes or backslashes. The price is written
// with six decimals, so 150 becomes 150.000000, which is still a JSON number.
std::string Item(const char* id, float price)
{
    return std::string("{\"custoId\": \"") + id + "\", \"price\": " + std::to_string(price) +
           ", \"iconNoBanner\": \"a\", \"iconBanner\": \"b\"}";
}

// A catalogue with `hats` as the hat list, `scanners` as the scanner list, the rest empty.
std::string Catalogue(const std::string& hats, const std::string& scanners = "")
{
    // The lists go in as they are, so a caller with two items joins them with a comma. All eight
    // keys are written because a missing one is an error of its own.
    return "{\"badges\": [], \"hats\": [" + hats +
           "], \"glasses\": [], \"facialHair\": [], \"suits\": [], "
           "\"scanners\": [" +
           scanners + "], \"gates\": [], \"bagScanners\": []}";
}
} // namespace

TEST_F(ShopDataTest, TheShippedCatalogueHasEveryCategoryWithPricedAndFreeItems)
{
    const ShopData data = ShopData::Load();
    for (CustomizationCategory c :
         {CustomizationCategory::BADGES, CustomizationCategory::HATS, CustomizationCategory::GLASSES,
          CustomizationCategory::FACIALHAIR, CustomizationCategory::SUITS, CustomizationCategory::SCANNERS,
          CustomizationCategory::GATES, CustomizationCategory::BAGSCANNERS}) {
        SCOPED_TRACE(EnumName(c));
        EXPECT_GE(data.List(c).size(), 3u);
    }
    int priced = 0, free = 0;
    // Only the five outfit lists are counted. The conditional picks one of the two counters
    // itself, so the += lands on that variable.
    for (const auto* list : {&data.badges, &data.hats, &data.glasses, &data.facialHair, &data.suits})
        for (const ShopElement& e : *list)
            (e.price > 0 ? priced : free) += 1;
    EXPECT_GT(priced, 10);
    EXPECT_GT(free, 3);
    // A fresh install wears these six, so the catalogue has to list them.
    for (CustomizationID basic :
         {CustomizationID::NO_GLASSES, CustomizationID::NO_FACIAL_HAIR, CustomizationID::SUIT_BLACK_BLUETIE,
          CustomizationID::GATE_START, CustomizationID::SCANNER_START, CustomizationID::BAGSCANNER_START})
        EXPECT_NE(data.Find(basic), nullptr) << EnumName(basic);
}

TEST_F(ShopDataTest, TheBadgeWantsAnAffordableUnownedPricedOutfitItem)
{
    // At 149 coins the free hat and the scanner at 10 are both within reach, yet the answer must
    // be no. At exactly 150 the cap alone turns it to yes.
    const ShopData data = ShopData::Parse(
        Catalogue(Item("HAT_CAP", 150) + ", " + Item("HAT_KID", 0), Item("SCANNER_1", 10)), "test/shop.json");
    EXPECT_FALSE(data.CanCustomizationBeBought(149.0f)) << "too dear; the free hat and the scanner do not count";
    EXPECT_TRUE(data.CanCustomizationBeBought(150.0f));
    // The catalogue was parsed before this unlock, so the next answer shows that ownership is
    // looked up at the time of the question.
    SaveManager::SetCustomizationUnlocked(CustomizationID::HAT_CAP);
    EXPECT_FALSE(data.CanCustomizationBeBought(1000.0f)) << "owned";
}

TEST_F(ShopDataTest, AWrongCatalogueNamesTheFileThePlaceAndWhatWasExpected)
{
    struct Case {
        std::string text;
        std::string pointer;
        std::string fragment;
    };
    // The first case uses a real id in the wrong list, and the third is reported at the second
    // copy, hence /hats/1. The last case leaves its pointer empty, which skips the pointer check
    // below.
    const Case cases[] = {
        {Catalogue(Item("SCANNER_1", 10)), "/hats/0/custoId", "HATS band"},
        {Catalogue(Item("HAT_CAP", -5)), "/hats/0/price", "at least 0"},
        {Catalogue(Item("HAT_CAP", 5) + ", " + Item("HAT_CAP", 7)), "/hats/1/custoId", "listed once"},
        {Catalogue(Item("HAT_NOPE", 5)), "/hats/0/custoId", "CustomizationID"},
        {"{\"hats\": []}", "", "badges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ShopData::Parse(c.text, "test/shop.json");
            // Reached only when Parse returns normally. The failure is recorded and the loop still
            // goes on to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "test/shop.json");
            if (!c.pointer.empty()) {
                EXPECT_EQ(e.pointer(), c.pointer);
            }
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}
