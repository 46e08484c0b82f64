// No screen reachable from the menu may strand the player: a button leading to a state whose
// screen is not in the scene stays hidden, and such a state sends the game back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "driver/PlayerSteps.h"

using nlohmann::json;

namespace {
bool HasButton(const json& buttons, const std::string& leaf)
{
    for (const json& b : buttons.value("buttons", json::array())) {
        const std::string path = b["path"];
        if (path.substr(path.rfind('/') + 1) == leaf)
            return true;
    }
    return false;
}
} // namespace

TEST(StrandedStateDriver, StatesWithoutAScreenHaveNoMenuButtonAndLeadBackToTheMenu)
{
    TempDir dir;
    DriverSession game(dir.path());
    game.Send("advance 1");
    StartOnDay(game, 2);
    const json views = game.Send("views");
    bool shopScreen = false;
    bool equipmentScreen = false;
    for (const json& v : views["views"]) {
        shopScreen = shopScreen || v["id"] == "SHOP";
        equipmentScreen = equipmentScreen || v["id"] == "SHOP_CUSTO";
    }

    const json menu = game.Send("buttons");
    EXPECT_TRUE(HasButton(menu, "PlayButton"));
    EXPECT_EQ(HasButton(menu, "ShopButton"), shopScreen) << "the shop button shows exactly when its screen exists";
    EXPECT_EQ(HasButton(menu, "EquipmentButton"), equipmentScreen);

    game.Send("log");
    // (Every state of the shipped scene has its screen now; a state without one is led back
    // to the menu by the router, see RouterTest.AStateWhoseScreenIsMissingLeadsBackToTheMenu.)
    for (const char* state : {"SHOP", "SHOP_CUSTO"}) {
        SCOPED_TRACE(state);
        game.Send("state.set MENU"); // each from the menu, as a player reaches them
        game.Send("advance 1");
        const json entered = game.Send(std::string("state.set ") + state);
        ASSERT_EQ(entered["ok"], true) << entered;
        const bool hasScreen =
            (std::string(state) == "SHOP" && shopScreen) || (std::string(state) == "SHOP_CUSTO" && equipmentScreen);
        if (hasScreen)
            continue;
        EXPECT_EQ(entered["state"], "MENU");
        game.Send("advance 1");
        const json s = game.Send("state");
        EXPECT_EQ(s["state"], "MENU");
        EXPECT_EQ(s["view"], "MAIN_MENU");
        EXPECT_TRUE(HasButton(game.Send("buttons"), "PlayButton")) << "the player can go on from the menu";
        bool logged = false;
        const json log = game.Send("log");
        for (const json& line : log["lines"])
            logged = logged || line["text"].get<std::string>().find(std::string("No screen for the state ") + state) !=
                                   std::string::npos;
        EXPECT_TRUE(logged);
    }
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}
