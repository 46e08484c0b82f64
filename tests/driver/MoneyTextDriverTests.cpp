// Coins are whole on every screen: the contract board of the shipped content, whatever the
// destination's factor, shows each pay range as "$A - $B" of whole amounts on one line.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "driver/PlayerSteps.h"

using nlohmann::json;

namespace {
// Opens the board from the menu (answering what the menu asks first); its state answer.
json OpenBoard(DriverSession& game)
{
    for (int i = 0; i < 100; ++i) {
        const json s = game.Send("state");
        if (s["board"].is_object()) {
            // The board shows its waiting screen for a second once it has appeared.
            game.Send("advance 1.6");
            return game.Send("state")["board"];
        }
        if (s["rateDialog"].is_object())
            game.Send("rate later");
        else if (!s["popups"].empty())
            TapFirst(game, {"LaterButton", "CloseButton", "NoButton"});
        else if (s["state"] == "MENU")
            TapFirst(game, {"PlayButton"});
        game.Send("advance 0.2");
    }
    return nullptr;
}

std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
} // namespace

TEST(MoneyTextDriver, TheBoardShowsWholeCoinsAsOneRangePerContract)
{
    const std::regex whole(R"(\$\d+)");
    TempDir dir;
    DriverSession game(dir.path());
    game.Send("advance 1");
    int pagesSeen = 0;
    for (int day = 2; day <= 8; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        game.Send("pref.set DestinationIndex int 7"); // every destination, every factor
        StartOnDay(game, day);
        const json board = OpenBoard(game);
        ASSERT_TRUE(board.is_object());
        for (std::size_t page = 0; page < board["pages"].size(); ++page) {
            const json texts = game.Send("texts")["texts"];
            json min, dash, max;
            for (const json& t : texts) {
                const std::string text = t["text"];
                const std::string leaf = Leaf(t["path"]);
                if (!text.empty() && text[0] == '$') {
                    EXPECT_TRUE(std::regex_match(text, whole)) << leaf << " shows " << text;
                }
                if (leaf == "MinPayment")
                    min = t;
                else if (leaf == "Dash")
                    dash = t;
                else if (leaf == "MaxPayment")
                    max = t;
            }
            ASSERT_TRUE(min.is_object() && dash.is_object() && max.is_object()) << texts;
            EXPECT_EQ(min["center"][1], max["center"][1]) << "the range is one line";
            EXPECT_EQ(min["center"][1], dash["center"][1]);
            EXPECT_LT(min["center"][0].get<float>(), dash["center"][0].get<float>());
            EXPECT_LT(dash["center"][0].get<float>(), max["center"][0].get<float>());
            ++pagesSeen;
            TapFirst(game, {"NextButton"});
            game.Send("advance 1.2");
        }
    }
    EXPECT_GE(pagesSeen, 14);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}
