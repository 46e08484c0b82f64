// Whole contracts played through a live driver session, as a player would: the board, every
// level of the contract with each bag judged while its suitcase is on the belt, the results
// and unlock screens between levels, and the skip of a level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"

using nlohmann::json;

namespace {
// The last path segment of a button.
std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Taps the first reachable button named one of `names` (in that order of preference);
// whether one was tapped.
bool TapFirst(DriverSession& game, const std::vector<std::string>& names)
{
    const json buttons = game.Send("buttons");
    for (const std::string& name : names)
        for (const json& b : buttons.value("buttons", json::array()))
            if (b["reachable"] == true && Leaf(b["path"]) == name)
                return game.Send("tap " + b["path"].get<std::string>())["ok"] == true;
    return false;
}

// Makes the saved day `day` and relaunches on it; the session waits on the menu.
void StartOnDay(DriverSession& game, int day)
{
    game.Send("pref.set Day int " + std::to_string(day));
    game.Send("restart");
    game.Send("advance 2");
}

// Pages the open board to a contract of `levels` levels and accepts it.
void AcceptContractOf(DriverSession& game, std::size_t levels)
{
    for (int i = 0; i < 40; ++i) {
        game.Send("advance 0.5");
        const json board = game.Send("state")["board"];
        if (!board.is_object() || board["waiting"] == true)
            continue;
        const int current = board["current"];
        if (board["pages"][current]["levels"] == levels) {
            if (TapFirst(game, {"AcceptButton"}))
                return;
        } else {
            TapFirst(game, {"NextButton"});
        }
    }
    ADD_FAILURE() << "no contract of " << levels << " levels was accepted";
}

struct Judgement {
    int level;
    int bag;
    json current;
};

// Plays the accepted contract to its end (DAY_END), answering every bag right. `onState`
// may act on any state answer first; it returns true when it has handled that step.
std::vector<Judgement> PlayContract(DriverSession& game,
                                    const std::function<bool(const json&)>& onState = nullptr)
{
    std::vector<Judgement> judged;
    int levelsSeen = 0;
    int lastLevel = -1;
    for (int step = 0; step < 2400; ++step) {
        const json s = game.Send("state");
        if (!s.is_object())
            break;
        const std::string state = s["state"];
        if (state == "DAY_END" || (state == "MENU" && levelsSeen > 0))
            break;
        if (onState && onState(s)) {
            game.Send("advance 0.1");
            continue;
        }
        if (!s["popups"].empty() && TapFirst(game, {"LaterButton", "CloseButton", "SkipButton", "NoButton"})) {
            game.Send("advance 0.1");
            continue;
        }
        if (state == "LUGGAGES_SCAN" && s["current"].is_object() && s["buttonsInteractable"] == true &&
            s["moveObjects"] == false) {
            const int level = s["levelIndex"];
            if (level != lastLevel) {
                lastLevel = level;
                ++levelsSeen;
            }
            judged.push_back({level, s["checked"].get<int>(), s["current"]});
            game.Send(s["current"]["acceptable"] == true ? "press approve" : "press reject");
        } else if (state == "INSTRUCTIONS") {
            TapFirst(game, {"StartButton", "ClipboardButton", "PlayButton"});
        } else if (state == "SUCCESS") {
            TapFirst(game, {"BtNext", "NextButton"});
        } else if (state == "UNLOCKPROGRESSION") {
            TapFirst(game, {"ClaimButton", "SkipButton", "NextButton"});
        }
        game.Send("advance 0.1");
    }
    return judged;
}
} // namespace

TEST(ContractPlayDriver, EveryBagOfEveryLevelKeepsItsSuitcaseUntilItsJudgement)
{
    TempDir dir;
    DriverSession game(dir.path());
    StartOnDay(game, 2);
    ASSERT_EQ(game.Send("state")["state"], "MENU");
    ASSERT_TRUE(TapFirst(game, {"PlayButton"}));
    AcceptContractOf(game, 3);

    const std::vector<Judgement> judged = PlayContract(game);
    std::vector<int> bagsPerLevel(3, 0);
    for (const Judgement& j : judged) {
        ASSERT_GE(j.level, 0);
        ASSERT_LT(j.level, 3);
        ++bagsPerLevel[static_cast<std::size_t>(j.level)];
        EXPECT_EQ(j.current["model"], true) << "level " << j.level << ", bag " << j.bag << ": " << j.current;
    }
    for (int n : bagsPerLevel)
        EXPECT_GT(n, 0) << "a level of the contract was not played";
    EXPECT_EQ(game.Send("state")["state"], "DAY_END");
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}
