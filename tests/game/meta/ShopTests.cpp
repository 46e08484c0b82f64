// The item shop, the equipment shop and the dressed officer on a small scene: buying with
// and without enough coins, winning an item by video (and a failed video), wearing items
// of several categories, the male/female switch, and what a fresh install wears.
#include <gtest/gtest.h>

#include "support/Contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ExtraCoinsView.h"
#include "game/meta/InventoryCustomization.h"
#include "game/meta/Player.h"
#include "game/meta/PlayerCustomization.h"
#include "game/meta/ShopCustoView.h"
#include "game/meta/ShopIcon.h"
#include "game/meta/ShopView.h"
#include "game/scene/EquipmentModels.h"
#include "game/scene/OfficerModel.h"
#include "game/scene/ResultsScene.h"
#include "game/scene/ShopScene.h"
#include "MetaTestScene.h"

using namespace MetaTest;

namespace {
using ID = CustomizationID;

// The shops over the flow controller's money, the officer dressed from the store, the
// equipment looks and the extra-coins popup.
class ShopFixture {
public:
    // Fills the store before any component exists: level and money first, then whatever
    // storeBeforeStart adds, so the scene starts as it would from an existing save. An empty
    // function is skipped.
    explicit ShopFixture(float money, const std::function<void()>& storeBeforeStart = {})
    {
        PlayerPrefs::SetStore(&store);
        Time::Reset();
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        SaveManager::SetLevel(2);
        SaveManager::SetPlayerMoney(money);
        if (storeBeforeStart)
            storeBeforeStart();
        {
            Scene::BuildScope build(scene);
            GameObject* managers = scene.CreateObject("Managers");
            states = managers->CreateChild("StateManager")->AddComponent<StateManager>();
            managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
            router = managers->CreateChild("UIManager")->AddComponent<UIManager>();
            gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
            gm->SetServices(&flowServices);
            // The manager keeps a pointer into content, so content has to outlive the scene.
            gm->m_gameData = &content.game;
            GameObject* world = scene.CreateObject("World");
            officer = BuildOfficerBody(world, "Officer", {0, 0, 0});
            officerCusto = DressOfficer(officer);
            // A second model, hidden, as the passenger level's officer is outside its level.
            diver = BuildOfficerBody(world, "Diver", {5, 0, 0});
            DressOfficer(diver);
            // Hidden before the first frame, so the diver stays off screen until a test shows him.
            diver.root->SetActive(false);
            rig = scene.CreateObject("Cameras");
            rig->AddComponent<Player>();
            equipment = BuildEquipmentModels(managers, world->CreateChild("Passengers"), world->CreateChild("Bags"));
            Canvas* canvas = UiBuilder::AddCanvas(scene, "UICanvas");
            router->m_targetCanvas = canvas;
            // PopupOpen asks the router for this view, so the popup is built here for the tests
            // that check it stays shut as well.
            BuildExtraCoinsView(canvas->gameObject());
            const ShopScene shops = BuildShopScene(canvas->gameObject(), officer.root);
            shop = shops.shop;
            custo = shops.custo;
        }
        // The fresh-install checks read the save straight after construction, so this single frame
        // is all the start-up work gets.
        scene.Frame(kFrame);
    }

    // Clears the scene by hand while the store and content root are still set. The members are
    // destroyed only after this body, which would be too late for that.
    ~ShopFixture()
    {
        scene.Clear();
        PlayerPrefs::SetStore(nullptr);
        Resources::SetContentRoot(m_previousRoot);
    }

    // Rounds to the nearest frame count, because a float quotient can land just under a whole
    // number and a plain cast would then lose a frame. Run(kFrame) gives exactly one.
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            scene.Frame(kFrame);
    }

    // Opens the item shop and lets it appear (its buttons take taps once it has).
    void OpenShop()
    {
        shop->Open({});
        Run(1.0f);
    }

    // Shows a tab and taps the icon of `id` as a player would (nothing when it takes no tap).
    void Tap(ID id)
    {
        // Only icons of the tab on show are found, so call Tab first for another category. A
        // failed ASSERT here leaves Tap alone; the calling test carries on.
        ShopIcon* icon = shop->IconOf(id);
        ASSERT_NE(icon, nullptr) << EnumName(id) << " is not shown";
        icon->GetButton()->Press();
    }
    // Works on the item shop only; the equipment shop's test presses its own tabs. A category
    // without a tab presses nothing.
    void Tab(CustomizationCategory category)
    {
        for (const ShopCategory& tab : shop->categories)
            if (tab.id == category)
                tab.categoryButton->Press();
    }
    // Gives a word even without an icon, so a check on the wrong tab fails with a readable message
    // instead of following a null pointer.
    std::string Banner(ID id) const
    {
        const ShopIcon* icon = shop->IconOf(id);
        return icon ? icon->BannerName() : "not shown";
    }
    // The male (or female) object of an officer item is shown.
    bool Shows(const std::string& objectName) const
    {
        // The head is searched before the torso, and the first match decides. A name found under
        // neither reads as false, just like a hidden object, so spelling matters in checks that
        // expect false.
        for (GameObject* parent : {officer.head, officer.torso})
            if (const GameObject* o = parent->Find(objectName))
                return o->activeSelf();
        return false;
    }
    bool PopupOpen() const { return router->GetView(UIView::EXTRA_COINS_POPUP)->IsOpened(); }

    PrefsStore store;
    // Installs itself when constructed and uninstalls when destroyed, so two fixtures must not
    // overlap: the first to go would leave the other without services. Tests needing several build
    // them one after another.
    ScreenServicesStandIn services;
    QuietFlowServices flowServices;
    Content content{{{50, 100, 1}}};
    Scene scene;
    StateManager* states = nullptr;
    UIManager* router = nullptr;
    GameManager* gm = nullptr;
    OfficerBody officer;
    PlayerCustomization* officerCusto = nullptr;
    OfficerBody diver;
    GameObject* rig = nullptr;
    EquipmentModels equipment;
    ShopView* shop = nullptr;
    ShopCustoView* custo = nullptr;

private:
    std::filesystem::path m_previousRoot;
};

// Owned and Worn read the save and not the scene, so they are checked next to Shows, which tells
// what the officer really displays. Both need a living fixture for its store.
bool Owned(ID id) { return SaveManager::GetCustomizationUnlockStatus(id); }
bool Worn(ID id) { return SaveManager::GetIsCustomizationChosen(id); }
} // namespace

TEST(Shop, BuysTheLastCoinsWorthAndWearsItAtOnceButOffersCoinsForOneCoinShort)
{
    // BADGE_ID costs 150 in the catalogue.
    for (const float money : {149.0f, 150.0f}) {
        SCOPED_TRACE(money);
        // A new fixture for each amount, so the second pass starts with nothing owned and no
        // events logged.
        ShopFixture f(money);
        f.OpenShop();
        // The badges are already on show when the shop opens, so no Tab call is needed.
        ASSERT_EQ(f.Banner(ID::BADGE_ID), "price");
        f.Tap(ID::BADGE_ID);
        if (money < 150.0f) {
            EXPECT_TRUE(f.PopupOpen());
            EXPECT_EQ(f.gm->GetMoney(), 149.0f);
            EXPECT_FALSE(Owned(ID::BADGE_ID));
            EXPECT_EQ(f.Banner(ID::BADGE_ID), "price");
            EXPECT_FALSE(f.Shows("BADGE_ID"));
            EXPECT_EQ(f.services.FindEvent("item_bought"), nullptr);
            continue;
        }
        EXPECT_FALSE(f.PopupOpen());
        // The flow controller's balance and the saved one are checked separately, since a purchase
        // has to reach both.
        EXPECT_EQ(f.gm->GetMoney(), 0.0f);
        EXPECT_EQ(SaveManager::GetPlayerMoney(), 0.0f);
        EXPECT_TRUE(Owned(ID::BADGE_ID));
        EXPECT_TRUE(Worn(ID::BADGE_ID));
        EXPECT_EQ(f.Banner(ID::BADGE_ID), "equipped");
        EXPECT_TRUE(f.Shows("BADGE_ID"));
        EXPECT_EQ(f.officerCusto->GetBadgeEquipped(), ID::BADGE_ID);
        const auto* bought = f.services.FindEvent("item_bought");
        ASSERT_NE(bought, nullptr);
        EXPECT_FALSE(bought->inGame);
        const AnalyticsSdk::ParamValue* item = bought->params.Find("item_id");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(*item, AnalyticsSdk::ParamValue("BADGE_ID"));
        // The money label counts down to what is left.
        f.Run(ShopView::kCoinCountDuration + 0.1f);
        EXPECT_EQ(f.shop->m_moneyText->text(), "$0");
        // A second tap wears it again; nothing more is spent.
        f.Tap(ID::BADGE_ID);
        EXPECT_EQ(f.gm->GetMoney(), 0.0f);
        EXPECT_FALSE(f.PopupOpen());
    }
}

TEST(Shop, WearingAHatMovesTheBannerAndTakesOnlyTheOtherHatOff)
{
    ShopFixture f(5000.0f);
    f.OpenShop();
    f.Tab(CustomizationCategory::GLASSES);
    f.Tap(ID::GLASSES_BLUE);
    f.Tab(CustomizationCategory::HATS);
    f.Tap(ID::HAT_CAP);
    // Both hats are bought here, and only one item per category can be worn, so the second
    // purchase takes the cap off without giving up its ownership.
    f.Tap(ID::HAT_POLICE);
    EXPECT_EQ(f.Banner(ID::HAT_POLICE), "equipped");
    EXPECT_EQ(f.Banner(ID::HAT_CAP), "none") << "owned, no longer worn";
    EXPECT_EQ(f.Banner(ID::HAT_KID), "video");
    EXPECT_TRUE(f.Shows("HAT_POLICE"));
    EXPECT_FALSE(f.Shows("HAT_CAP"));
    EXPECT_FALSE(Worn(ID::HAT_CAP));
    // The glasses of another category stay on, and so does the basic suit.
    EXPECT_TRUE(Worn(ID::GLASSES_BLUE));
    EXPECT_TRUE(f.Shows("GLASSES_BLUE"));
    // Wearing no glasses is an item of its own, worn from the start, so choosing a real pair has
    // to take it off.
    EXPECT_FALSE(Worn(ID::NO_GLASSES));
    EXPECT_EQ(f.officerCusto->GetSuitEquipped(), ID::SUIT_BLACK_BLUETIE);
    // Putting the owned cap back on is a tap, not a purchase.
    const float money = f.gm->GetMoney();
    f.Tap(ID::HAT_CAP);
    EXPECT_EQ(f.gm->GetMoney(), money);
    EXPECT_EQ(f.officerCusto->GetHatEquipped(), ID::HAT_CAP);
}

TEST(Shop, AFreeItemIsOwnedOnlyAfterItsRewardAndAFailedVideoGivesTheTapsBack)
{
    ShopFixture f(0.0f);
    f.OpenShop();
    f.Tab(CustomizationCategory::HATS);
    ASSERT_EQ(f.Banner(ID::HAT_KID), "video");

    f.services.rewardedReady = false;
    f.Tap(ID::HAT_KID);
    EXPECT_TRUE(f.services.rewardedShown.empty()) << "no video ready: the tap does nothing";

    f.services.rewardedReady = true;
    f.Tap(ID::HAT_KID);
    // The placement names the reason for the video and the detail carries the item, which is how
    // the request is tied to this hat.
    ASSERT_EQ(f.services.rewardedShown.size(), 1u);
    EXPECT_EQ(f.services.rewardedShown[0], std::make_pair(std::string("free_item"), std::string("HAT_KID")));
    EXPECT_TRUE(f.shop->IsWaitingForVideo());
    EXPECT_FALSE(f.shop->IconOf(ID::HAT_CAP)->GetButton()->interactable()) << "no other tap while the video runs";
    // The button is pressed while it takes no taps, so the count of shown videos must stay at one.
    f.Tap(ID::HAT_KID);
    EXPECT_EQ(f.services.rewardedShown.size(), 1u);

    // Another screen's video, then this one failing: nothing is owned, the taps come back.
    f.services.Reward("extra_coins");
    EXPECT_FALSE(Owned(ID::HAT_KID));
    f.services.Fail("free_item");
    EXPECT_FALSE(f.shop->IsWaitingForVideo());
    EXPECT_TRUE(f.shop->IconOf(ID::HAT_CAP)->GetButton()->interactable());
    EXPECT_FALSE(Owned(ID::HAT_KID));
    EXPECT_EQ(f.Banner(ID::HAT_KID), "video");

    // A dismissed video is the same; a received reward buys the item for nothing.
    f.Tap(ID::HAT_KID);
    f.services.Dismiss("free_item");
    EXPECT_FALSE(Owned(ID::HAT_KID));
    f.Tap(ID::HAT_KID);
    // The reward goes through a purchase at no cost: the hat is owned and put on, the event is
    // logged and the balance stays at 0.
    f.services.Reward("free_item");
    EXPECT_TRUE(Owned(ID::HAT_KID));
    EXPECT_TRUE(Worn(ID::HAT_KID));
    EXPECT_TRUE(f.Shows("HAT_KID"));
    EXPECT_EQ(f.Banner(ID::HAT_KID), "equipped");
    EXPECT_EQ(f.gm->GetMoney(), 0.0f);
    // FindEvent returns the first match, so an item bought by the failed or dismissed video would
    // show up here too.
    const auto* bought = f.services.FindEvent("item_bought");
    ASSERT_NE(bought, nullptr);
    const AnalyticsSdk::ParamValue* item = bought->params.Find("item_id");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(*item, AnalyticsSdk::ParamValue("HAT_KID"));
}

TEST(Shop, TheFemaleOfficerHidesTheFacialHairTabAndGetsHerBeardBackAsAMan)
{
    ShopFixture f(5000.0f);
    f.OpenShop();
    f.Tab(CustomizationCategory::FACIALHAIR);
    f.Tap(ID::MUSTACHE);
    ASSERT_TRUE(f.Shows("MUSTACHE"));
    // Facial hair is the fourth tab. The object is kept because the checks below follow the same
    // tab as it hides and returns.
    GameObject* facialHairTab = f.shop->categories[3].categoryButton->gameObject();

    f.shop->SwitchSex();
    EXPECT_FALSE(SaveManager::GetIsMaleCharacter());
    EXPECT_FALSE(facialHairTab->activeSelf());
    // The category on show has just lost its tab, so the shop has to move to one that is still
    // visible.
    EXPECT_EQ(f.shop->m_currentShownCategoryId, CustomizationCategory::GLASSES) << "the tab before it";
    EXPECT_TRUE(Worn(ID::NO_FACIAL_HAIR));
    EXPECT_FALSE(Worn(ID::MUSTACHE));
    EXPECT_FALSE(f.Shows("MUSTACHE"));
    EXPECT_TRUE(f.officer.femaleParts.front()->activeSelf());
    EXPECT_FALSE(f.officer.maleParts.front()->activeSelf());
    // The button shows the sex it switches to, so a female officer sees the male logo.
    EXPECT_EQ(f.shop->m_genderButtonImg->sprite(), f.shop->m_maleLogoSprite);
    // Glasses have one look for both: the same object shows on her.
    f.Tap(ID::GLASSES_BLUE);
    EXPECT_TRUE(f.Shows("GLASSES_BLUE"));
    // A hat sits on her hair: its female copy shows instead of the man's.
    f.Tab(CustomizationCategory::HATS);
    f.Tap(ID::HAT_CAP);
    EXPECT_TRUE(f.Shows("HAT_CAP_F"));
    EXPECT_FALSE(f.Shows("HAT_CAP"));

    f.shop->SwitchSex();
    EXPECT_TRUE(facialHairTab->activeSelf());
    EXPECT_EQ(f.shop->m_currentShownCategoryId, CustomizationCategory::HATS) << "the category shown stays";
    // The mustache was taken off in the save as well, so the switch has to remember it to put it
    // back on.
    EXPECT_TRUE(Worn(ID::MUSTACHE));
    EXPECT_TRUE(f.Shows("MUSTACHE"));
    EXPECT_TRUE(f.Shows("HAT_CAP"));
    EXPECT_FALSE(f.Shows("HAT_CAP_F"));
    // Two switches have been made by now. The first match is the one to female, hence the F below.
    const auto* sex = f.services.FindEvent("character_sex");
    ASSERT_NE(sex, nullptr);
    EXPECT_TRUE(sex->inGame);
    EXPECT_EQ(*sex->params.Find("type"), AnalyticsSdk::ParamValue("F"));
}

TEST(Shop, AFreshInstallWearsTheBasicItemsAndAnOwnedPairOfGlassesIsNotForcedOn)
{
    {
        ShopFixture f(0.0f);
        for (ID id : {ID::NO_GLASSES, ID::NO_FACIAL_HAIR, ID::SUIT_BLACK_BLUETIE, ID::GATE_START, ID::SCANNER_START,
                      ID::BAGSCANNER_START}) {
            EXPECT_TRUE(Owned(id)) << EnumName(id);
            EXPECT_TRUE(Worn(id)) << EnumName(id);
        }
        // Hats and badges have no basic item, so UNKNOWN is the answer for wearing nothing there.
        EXPECT_EQ(f.officerCusto->GetHatEquipped(), ID::UNKNOWN);
        EXPECT_EQ(f.officerCusto->GetBadgeEquipped(), ID::UNKNOWN);
        EXPECT_TRUE(f.officer.maleParts.front()->activeSelf());
        EXPECT_FALSE(f.officer.femaleParts.front()->activeSelf());
    }
    {
        // Owns blue glasses but wears none: the basic check leaves the list alone.
        ShopFixture f(0.0f, [] { SaveManager::SetCustomizationUnlocked(ID::GLASSES_BLUE); });
        EXPECT_FALSE(Owned(ID::NO_GLASSES));
        EXPECT_EQ(f.officerCusto->GetGlassesEquipped(), ID::UNKNOWN);
        EXPECT_FALSE(f.Shows("GLASSES_BLUE"));
    }
    {
        // A female officer at start: her worn beard is taken off, and comes back as a man.
        ShopFixture f(0.0f, [] {
            SaveManager::SetIsMaleCharacter(false);
            SaveManager::SetCustomizationUnlocked(ID::GOATEE);
            SaveManager::SetIsCustomizationChosen(ID::GOATEE, true);
        });
        EXPECT_FALSE(f.Shows("GOATEE"));
        EXPECT_TRUE(Worn(ID::NO_FACIAL_HAIR));
        // Calls the officer directly, with the shop never opened, so the beard's return cannot
        // depend on the shop.
        f.officerCusto->SwitchSex();
        EXPECT_TRUE(f.Shows("GOATEE"));
        EXPECT_EQ(f.officerCusto->GetSuitEquipped(), ID::SUIT_BLACK_BLUETIE) << "the suit stays on";
    }
}

TEST(Shop, TheChosenTabStandsOutAndEveryTabCaptionReadsOnItsFace)
{
    ShopFixture f(0.0f);
    f.OpenShop();
    for (const ShopCategory& chosen : f.shop->categories) {
        // Each tab is chosen in turn and all tabs are checked each time, so a tab that keeps its
        // active colour after losing the choice is caught.
        f.Tab(chosen.id);
        for (const ShopCategory& tab : f.shop->categories) {
            const Color face = tab.categoryButton->GetComponent<Image>()->color();
            const bool active = tab.id == chosen.id;
            EXPECT_EQ(face, active ? tab.activeColor : tab.inactiveColor) << EnumName(tab.id);
            ASSERT_NE(tab.label.get(), nullptr);
            EXPECT_GE(ContrastRatio(tab.label->color(), face), 4.5f) << EnumName(tab.id) << (active ? " chosen" : "");
        }
    }
    const ShopCategory& any = f.shop->categories.front();
    // The faces only have to differ from each other, so the bar is lower than the 4.5 asked of
    // captions, which must be read.
    EXPECT_GE(ContrastRatio(any.activeColor, any.inactiveColor), 3.0f) << "the chosen tab is told apart at a glance";
}

TEST(Shop, TheEquipmentShopInstallsOnlyOwnedLooks)
{
    ShopFixture f(0.0f);
    // Unlocked after the first frame but before the shop opens, so the icons have to reflect
    // ownership as it is on opening.
    SaveManager::SetCustomizationUnlocked(ID::GATE_BUNNY); // won through the unlock progression
    int changes = 0;
    f.equipment.inventory->OnItemChange.Subscribe([&changes] { ++changes; });
    f.custo->Open({});
    f.Run(1.0f);
    // The fixture's Tab presses the item shop's tabs, so this shop's tab is pressed by hand.
    for (const ShopCategory& tab : f.custo->categories)
        if (tab.id == CustomizationCategory::GATES)
            tab.categoryButton->Press();
    ASSERT_EQ(f.custo->m_currentShownCategoryId, CustomizationCategory::GATES);
    // BannerName gives a C string, so the text is compared with STREQ; EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(f.custo->IconOf(ID::GATE_START)->BannerName(), "equipped");
    EXPECT_STREQ(f.custo->IconOf(ID::GATE_BUNNY)->BannerName(), "none");
    EXPECT_STREQ(f.custo->IconOf(ID::GATE_WOOD)->BannerName(), "locked");

    // A locked look must neither be worn nor raise the change event, so the count is still 0
    // before the owned gate is pressed.
    f.custo->IconOf(ID::GATE_WOOD)->GetButton()->Press();
    EXPECT_FALSE(Worn(ID::GATE_WOOD));
    EXPECT_EQ(changes, 0);

    f.custo->IconOf(ID::GATE_BUNNY)->GetButton()->Press();
    EXPECT_TRUE(Worn(ID::GATE_BUNNY));
    EXPECT_FALSE(Worn(ID::GATE_START));
    // The event is raised for each object in the list and not once per choice, so a change to the
    // gate list changes this number.
    EXPECT_EQ(changes, 5) << "once per object of the gate list";
    EXPECT_STREQ(f.custo->IconOf(ID::GATE_BUNNY)->BannerName(), "equipped");
    EXPECT_STREQ(f.custo->IconOf(ID::GATE_START)->BannerName(), "none");
    EXPECT_TRUE(f.equipment.gates->Find("GATE_BUNNY")->activeSelf());
    EXPECT_FALSE(f.equipment.gates->Find("GATE_START")->activeSelf());

    f.custo->OnCloseButtonClick();
    EXPECT_EQ(f.states->CurrentState(), GameState::MENU);
    EXPECT_EQ(f.services.interstitials, std::vector<std::string>{"shop"});
}

TEST(Shop, AnotherOfficerShownAgainWearsWhatTheShopChangedAndTheRigComesHomeInTheMenu)
{
    ShopFixture f(5000.0f);
    // The diver has been on screen once (a passenger level), then hidden with his level.
    f.diver.root->SetActive(true);
    f.Run(kFrame);
    f.diver.root->SetActive(false);
    f.OpenShop();
    f.Tab(CustomizationCategory::HATS);
    f.Tap(ID::HAT_PIRATE);
    f.shop->SwitchSex();
    // No frame runs between this and the checks, so he has to be dressed again by the activation
    // itself.
    f.diver.root->SetActive(true);
    EXPECT_TRUE(f.diver.head->Find("HAT_PIRATE_F")->activeSelf());
    EXPECT_FALSE(f.diver.head->Find("HAT_PIRATE")->activeSelf());
    EXPECT_TRUE(f.diver.femaleParts.front()->activeSelf());
    EXPECT_FALSE(f.diver.maleParts.front()->activeSelf());

    // Moves and turns the rig as a level might leave it; closing the shop has to bring it back to
    // the origin.
    f.rig->transform()->SetPosition({3.0f, 1.0f, -2.0f});
    f.rig->transform()->SetEulerAngles({0.0f, 40.0f, 0.0f});
    f.shop->OnCloseButtonClick();
    EXPECT_EQ(f.states->CurrentState(), GameState::MENU);
    EXPECT_EQ(f.rig->transform()->position(), glm::vec3(0.0f));
    // The angle gets a small tolerance for rounding, while the position has to be exactly zero.
    EXPECT_NEAR(f.rig->transform()->eulerAngles().y, 0.0f, 1e-3f);
}
