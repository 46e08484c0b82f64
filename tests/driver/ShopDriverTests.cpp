// The two shops from the home screen, driven headless: a purchase that lasts across a
// restart, one coin short, an item won by a video that first fails to play, and an
// equipment look chosen in the shop and shown in the next level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
// Paths of the icons in the two shops, up to the last slash: the tests append an item's id to get
// the button to tap.
const std::string kIcons = "ShopView/SafeArea/ShopArea/IconsBackground/Icons/";
const std::string kCustoIcons = "ShopCustoView/SafeArea/ShopArea/IconsBackground/Icons/";

// Every answer is ok; the failing one is named.
void ExpectAllOk(const DriverRun& run)
{
    // Expectations that do not stop the loop, so one run lists every failing answer with its
    // index.
    for (std::size_t i = 0; i < run.answers.size(); ++i)
        EXPECT_EQ(run.answers[i]["ok"], true) << "answer " << i << ": " << run.answers[i].dump();
}

// The banner of the icon with this id in a `state` answer, or null when the shop shows no such
// icon. The pointer leads into `state` itself, so it is good only as long as that answer lives,
// and a temporary must not be passed and its result kept.
const json* BannerOf(const json& state, const std::string& id)
{
    for (const json& icon : state["shop"]["icons"])
        if (icon["id"] == id)
            return &icon["banner"];
    return nullptr;
}
} // namespace

TEST(ShopDriver, APurchaseLowersTheMoneyAndIsWornAfterARestartAndOneCoinShortOffersCoins)
{
    TempDir dir;
    // Each line of the script gives one answer, and the numbers beside the `state` lines are the
    // indexes used below; a line added or removed means renumbering those after it. The money is
    // set before the `restart`, so the game starts again with 150 coins in the store.
    const DriverRun run = RunDriver(dir.path(), "pref.set Day int 2\n"
                                                "pref.set PlayerMoney float 150\n"
                                                "restart\n"
                                                "advance 3\n"
                                                "tap MainMenuView/SafeArea/ShopButton\n"
                                                "advance 2.5\n"
                                                "state\n" // 6
                                                "tap " +
                                                    kIcons +
                                                    "BADGE_OFFICER\n"
                                                    "advance 1\n"
                                                    "state\n" // 9
                                                    "back\n"
                                                    "advance 1\n"
                                                    "tap " +
                                                    kIcons +
                                                    "BADGE_ID\n"
                                                    "state\n" // 13
                                                    "restart\n"
                                                    "advance 3\n"
                                                    "state\n" // 16
                                                    "tap MainMenuView/SafeArea/ShopButton\n"
                                                    "advance 2.5\n"
                                                    "back\n"
                                                    "advance 2\n"
                                                    "state\n"); // 21
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The exact count guards the indexes: a script line without its answer would make the checks
    // below read the wrong state.
    ASSERT_EQ(run.answers.size(), 22u);
    ExpectAllOk(run);

    const json& shop = run.answers[6];
    EXPECT_EQ(shop["state"], "SHOP");
    EXPECT_EQ(shop["camera"], "CM_Shop");
    EXPECT_EQ(shop["shop"]["category"], "BADGES");
    // A fresh install wears the basic items, and no hat or badge.
    const json& fresh = shop["customization"];
    EXPECT_EQ(fresh["gender"], "M");
    EXPECT_EQ(fresh["GLASSES"]["worn"], "NO_GLASSES");
    EXPECT_EQ(fresh["FACIALHAIR"]["worn"], "NO_FACIAL_HAIR");
    EXPECT_EQ(fresh["SUITS"]["worn"], "SUIT_BLACK_BLUETIE");
    EXPECT_EQ(fresh["GATES"]["worn"], "GATE_START");
    EXPECT_EQ(fresh["SCANNERS"]["worn"], "SCANNER_START");
    EXPECT_EQ(fresh["BAGSCANNERS"]["worn"], "BAGSCANNER_START");
    EXPECT_TRUE(fresh["HATS"]["worn"].is_null());
    EXPECT_TRUE(fresh["BADGES"]["worn"].is_null());
    EXPECT_TRUE(fresh["BADGES"]["owned"].empty());

    // 300 with 150: the extra-coins popup, nothing bought.
    const json& short1 = run.answers[9];
    EXPECT_EQ(short1["popups"], json::array({"EXTRA_COINS_POPUP"}));
    // The refused purchase must leave the money whole, because the next one needs exactly these
    // 150 coins.
    EXPECT_EQ(short1["money"], 150.0);
    EXPECT_TRUE(short1["customization"]["BADGES"]["owned"].empty());
    // `used` tells that the game took the key itself. The popup has to be gone before the next
    // tap, or that tap could not reach the icon behind it.
    EXPECT_EQ(run.answers[10]["used"], true) << "back closes the popup first";

    // 150 with 150: bought, worn at once, nothing left.
    const json& bought = run.answers[13];
    EXPECT_TRUE(bought["popups"].empty());
    // The price equals the money, the limit case: a purchase that demanded more than its price
    // would fail here and leave 150.
    EXPECT_EQ(bought["money"], 0.0);
    EXPECT_EQ(bought["customization"]["BADGES"]["worn"], "BADGE_ID");
    // Checked with ASSERT because the next line reads through the pointer.
    ASSERT_NE(BannerOf(bought, "BADGE_ID"), nullptr);
    EXPECT_EQ(*BannerOf(bought, "BADGE_ID"), "equipped");

    const json& restarted = run.answers[16];
    EXPECT_EQ(restarted["money"], 0.0);
    // Comparing the whole list also shows that BADGE_OFFICER, refused earlier, did not slip into
    // the store.
    EXPECT_EQ(restarted["customization"]["BADGES"]["owned"], json::array({"BADGE_ID"}));
    EXPECT_EQ(restarted["customization"]["BADGES"]["worn"], "BADGE_ID");
    // The back button closes the shop to the home screen.
    EXPECT_EQ(run.answers[21]["state"], "MENU");
    EXPECT_EQ(run.answers[21]["view"], "MAIN_MENU");
}

TEST(ShopDriver, AVideoItemIsOwnedOnlyAfterItsRewardAndAChosenEquipmentLookShowsInTheNextLevel)
{
    TempDir dir;
    // The first second of play comes before the preferences are written, so the first run has set
    // up its basic looks by then. The `restart` makes the game read the changed values. `ad next
    // fail` covers one video only: the second tap on BADGE_LINES, with no new `ad` command, gets a
    // video that plays and pays.
    const DriverRun run = RunDriver(dir.path(), "advance 1\n" // a first run: the basic looks
                                                "pref.set Day int 2\n"
                                                "pref.set PlayerCustomization703 int 1\n" // won since
                                                "restart\n"
                                                "advance 3\n"
                                                "tap MainMenuView/SafeArea/ShopButton\n"
                                                "advance 2.5\n"
                                                "ad next fail\n"
                                                "tap " +
                                                    kIcons +
                                                    "BADGE_LINES\n"
                                                    "state\n" // 9
                                                    "advance 3\n"
                                                    "state\n" // 11
                                                    "tap " +
                                                    kIcons +
                                                    "BADGE_LINES\n"
                                                    "advance 8\n"
                                                    "state\n" // 14
                                                    "tap ShopView/SafeArea/TopBar/CloseButton\n"
                                                    "advance 2\n"
                                                    "tap MainMenuView/SafeArea/EquipmentButton\n"
                                                    "advance 2.5\n"
                                                    "state\n" // 19
                                                    "tap ShopCustoView/SafeArea/ShopArea/Tabs/BAGSCANNERS\n"
                                                    "tap " +
                                                    kCustoIcons +
                                                    "BAGSCANNER_1\n"
                                                    "tap " +
                                                    kCustoIcons +
                                                    "BAGSCANNER_BUNNY\n"
                                                    "advance 1.5\n"
                                                    "state\n" // 24
                                                    "back\n"
                                                    "advance 2\n"
                                                    "state.set LUGGAGES_SCAN_INTRO\n"
                                                    "state\n"); // 28
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // 29 lines, so answers 0 to 28; the indexes beside the `state` lines depend on it.
    ASSERT_EQ(run.answers.size(), 29u);
    ExpectAllOk(run);

    // The video is asked for; the shop takes no other tap until its outcome.
    EXPECT_EQ(run.answers[9]["adManager"]["placement"], "free_item");
    // The detail carries the item's id, which tells this request apart from those for other items
    // under the same placement.
    EXPECT_EQ(run.answers[9]["adManager"]["detail"], "BADGE_LINES");
    EXPECT_EQ(run.answers[9]["shop"]["waitingForVideo"], true);
    // It failed to play: the taps are back and nothing is owned.
    EXPECT_EQ(run.answers[11]["shop"]["waitingForVideo"], false);
    EXPECT_TRUE(run.answers[11]["customization"]["BADGES"]["owned"].empty());
    // Still offered for a video, so the player can try again, as the script does next.
    EXPECT_EQ(*BannerOf(run.answers[11], "BADGE_LINES"), "video");
    // The second video pays: owned and worn, for nothing.
    EXPECT_EQ(run.answers[14]["customization"]["BADGES"]["worn"], "BADGE_LINES");
    // The script sets no money, so the item cannot have been bought with coins.
    EXPECT_EQ(run.answers[14]["money"], 0.0);

    const json& custo = run.answers[19];
    EXPECT_EQ(custo["state"], "SHOP_CUSTO");
    EXPECT_EQ(custo["shop"]["view"], "SHOP_CUSTO");
    // The equipment shop opens on the gate scanners' category, SCANNERS, which is why the script
    // taps the BAGSCANNERS tab before choosing a look.
    EXPECT_EQ(custo["shop"]["category"], "SCANNERS");
    EXPECT_EQ(custo["camera"], "CM_ShopScanner");
    EXPECT_EQ(*BannerOf(custo, "SCANNER_START"), "equipped");
    EXPECT_EQ(*BannerOf(custo, "SCANNER_1"), "locked");

    // A locked look takes no tap; the owned one is installed, with the camera on it.
    const json& chosen = run.answers[24];
    EXPECT_EQ(chosen["camera"], "CM_ShopBagScanner");
    EXPECT_EQ(chosen["customization"]["BAGSCANNERS"]["worn"], "BAGSCANNER_BUNNY");
    // The tap on this icon still answered ok, as ExpectAllOk requires: ok speaks of the tap, and
    // only the state shows that the look stayed locked and was not worn.
    EXPECT_EQ(*BannerOf(chosen, "BAGSCANNER_1"), "locked");
    // The look replaced by the new one loses its `equipped` banner, so a single look is marked as
    // worn.
    EXPECT_EQ(*BannerOf(chosen, "BAGSCANNER_START"), "none");
    EXPECT_TRUE(chosen["customization"]["shownInLevels"]["BAGSCANNERS"].empty()) << "no level is shown";

    // `state.set` goes straight to the level's intro without the menu or the contract board. The
    // list that was empty in the shop must now hold the chosen look and nothing else, so the basic
    // one is not shown along with it.
    const json& level = run.answers[28];
    EXPECT_EQ(level["state"], "LUGGAGES_SCAN_INTRO");
    EXPECT_EQ(level["customization"]["shownInLevels"]["BAGSCANNERS"], json::array({"BAGSCANNER_BUNNY"}));
}
