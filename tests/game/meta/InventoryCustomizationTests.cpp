// The equipment inventory: the looks worn from the first start, putting a look on, and what
// the passenger X-ray reads of it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/SaveManager.h"
#include "game/meta/InventoryCustomization.h"
#include "game/scene/EquipmentModels.h"

namespace {
// Gives each test a fresh store and builds the scene on request. Start is left to the test body,
// not SetUp, so that a test can write to the store first and see what the inventory makes of it.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(&store); }
    void TearDown() override
    {
        // The scene goes while the store is still attached, so its objects never outlive the store
        // behind PlayerPrefs.
        scene.reset();
        PlayerPrefs::SetStore(nullptr);
    }

    // The game's own looks, built into two bare scenery roots.
    void Start()
    {
        scene = std::make_unique<Scene>();
        {
            Scene::BuildScope build(*scene);
            GameObject* managers = scene->CreateObject("Managers");
            models = BuildEquipmentModels(managers, scene->CreateObject("Passengers"), scene->CreateObject("Bags"));
        }
        // The first frame runs before the tests look at anything, so the inventory has started and
        // put its looks on.
        scene->Frame(1.0f / 60.0f);
    }

    GameObject* Look(const char* holder, CustomizationID id) const
    {
        return scene->Find(std::string(holder) + "/" + EnumName(id));
    }
    // Counts the direct children whose own active flag is set, whatever the state of the holder
    // above them. One shown look per holder is the rule the tests check.
    int Shown(GameObject* holder) const
    {
        int n = 0;
        for (const auto& child : holder->children())
            n += child->activeSelf() ? 1 : 0;
        return n;
    }

    PrefsStore store;
    std::unique_ptr<Scene> scene;
    // Points into the scene, so it is valid from Start until the scene is reset.
    EquipmentModels models;
};
} // namespace

TEST_F(InventoryTest, AFreshInstallWearsTheBasicLookOfEachKindAndShowsOnlyIt)
{
    Start();
    for (CustomizationID id :
         {CustomizationID::GATE_START, CustomizationID::SCANNER_START, CustomizationID::BAGSCANNER_START}) {
        EXPECT_TRUE(SaveManager::GetCustomizationUnlockStatus(id)) << EnumName(id);
        EXPECT_TRUE(SaveManager::GetIsCustomizationChosen(id)) << EnumName(id);
    }
    // The scene offers five looks of each kind. The count of one shown below therefore means that
    // four others are hidden.
    ASSERT_EQ(models.inventory->m_gates.size(), 5u);
    ASSERT_EQ(models.inventory->m_scanners.size(), 5u);
    ASSERT_EQ(models.inventory->m_bagScanners.size(), 5u);
    EXPECT_EQ(Shown(models.gates), 1);
    EXPECT_EQ(Shown(models.bodyScanners), 1);
    EXPECT_EQ(Shown(models.bagScanners), 1);
    EXPECT_TRUE(models.gates->Find("GATE_START")->activeSelf());
    EXPECT_EQ(models.inventory->GetActiveScanner(), models.bodyScanners->Find("SCANNER_START"));
    EXPECT_GT(models.bodyScanners->Find("SCANNER_START")->childCount(), 3) << "a look is a model, not an empty";
}

TEST_F(InventoryTest, OwningAnotherLookKeepsTheBasicCheckFromGrantingTheBasicOne)
{
    // Written before Start, because the basic look is granted at start-up and just to a kind of
    // which nothing is owned yet.
    SaveManager::SetCustomizationUnlocked(CustomizationID::GATE_WOOD);
    Start();
    EXPECT_FALSE(SaveManager::GetCustomizationUnlockStatus(CustomizationID::GATE_START));
    // Owning and wearing are stored apart. GATE_WOOD is owned but was never chosen, and GATE_START
    // was not granted, so no gate is left to show.
    EXPECT_EQ(Shown(models.gates), 0) << "owned but not worn: nothing is put on";
    EXPECT_TRUE(SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_START))
        << "other kinds are not affected";
}

TEST_F(InventoryTest, PuttingALookOnWearsOnlyItAndTellsTheListeners)
{
    Start();
    int changes = 0;
    // Subscribed after Start, so the changes made at start-up are not counted.
    models.inventory->OnItemChange.Subscribe([&] { ++changes; });

    models.inventory->UpdateElement(CustomizationID::BAGSCANNER_BUNNY);
    EXPECT_EQ(changes, 5) << "once per object of the bag scanner list";
    EXPECT_EQ(Shown(models.bagScanners), 1);
    EXPECT_TRUE(models.bagScanners->Find("BAGSCANNER_BUNNY")->activeSelf());
    // Putting a look on also clears the stored choice of the one worn before. Otherwise two looks
    // of a kind would count as worn at the next start.
    EXPECT_FALSE(SaveManager::GetIsCustomizationChosen(CustomizationID::BAGSCANNER_START));
    EXPECT_EQ(InventoryCustomization::WornItem(models.inventory->m_bagScanners), CustomizationID::BAGSCANNER_BUNNY);
    EXPECT_TRUE(SaveManager::GetIsCustomizationChosen(CustomizationID::GATE_START)) << "the gates keep their look";

    // Ids outside the three equipment lists must neither notify nor be stored as chosen, so the
    // count stays at 5.
    models.inventory->UpdateElement(CustomizationID::HAT_PIRATE);
    EXPECT_EQ(changes, 5) << "an id of no list changes nothing";
    EXPECT_FALSE(SaveManager::GetIsCustomizationChosen(CustomizationID::HAT_PIRATE));
}

TEST_F(InventoryTest, ALookWithoutObjectsDoesNotStayWornBesideTheNewOne)
{
    Start();
    // A look the scene has no model for yet: worn in the store, nothing to show.
    models.inventory->m_scanners.push_back({CustomizationID::SCANNER_WOOD, false, {}, {}});
    // The list has six entries after the push. Erasing index 4 removes the last of the original
    // five, so the entry without objects takes its place and the size is five again.
    models.inventory->m_scanners.erase(models.inventory->m_scanners.begin() + 4);
    // Written straight to the store, past UpdateElement, so SCANNER_WOOD is marked as worn
    // although it has nothing to show.
    SaveManager::SetIsCustomizationChosen(CustomizationID::SCANNER_WOOD, true);

    // The stored choice has to be cleared per look and not per object. A loop over objects alone
    // would skip SCANNER_WOOD and leave it worn beside SCANNER_2.
    models.inventory->UpdateElement(CustomizationID::SCANNER_2);
    EXPECT_FALSE(SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_WOOD));
    EXPECT_EQ(models.inventory->GetActiveScanner(), models.bodyScanners->Find("SCANNER_2"));
}
