#include "driver/PlayerSteps.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {
// The last path segment of a button.
std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
} // namespace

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
    game.Send("advance 3");
}

// Pages the open board to a contract of `levels` levels (at least, with `atLeast`) and
// accepts it.
void AcceptContractOf(DriverSession& game, std::size_t levels, bool atLeast)
{
    for (int i = 0; i < 40; ++i) {
        game.Send("advance 0.5");
        const json board = game.Send("state")["board"];
        if (!board.is_object() || board["waiting"] == true)
            continue;
        const int current = board["current"];
        const std::size_t here = board["pages"][current]["levels"];
        if (here == levels || (atLeast && here > levels)) {
            if (TapFirst(game, {"AcceptButton"}))
                return;
        } else {
            TapFirst(game, {"NextButton"});
        }
    }
    ADD_FAILURE() << "no contract of " << levels << " levels was accepted";
}

bool Judging(const json& s)
{
    return s["state"] == "LUGGAGES_SCAN" && s["current"].is_object() && s["buttonsInteractable"] == true &&
           s["moveObjects"] == false;
}

namespace {
// A passenger or a suitcase waiting for its answer.
bool JudgingOtherKind(const json& s)
{
    return (s["state"] == "PASSENGERS" || s["state"] == "LUGGAGES_CHECK") && s["current"].is_object() &&
           s["current"].contains("acceptable") && s["buttonsInteractable"] == true && s["moveObjects"] == false;
}
} // namespace

// The step a player takes on the state answer `s`: a popup answered, a bag judged right
// (recorded in `judged`), the screen's button to lead on. Time is not advanced.
void PlayerStep(DriverSession& game, const json& s, std::vector<Judgement>* judged)
{
    const std::string state = s["state"];
    if (!s["popups"].empty() && TapFirst(game, {"LaterButton", "CloseButton", "SkipButton", "NoButton"}))
        return;
    if (Judging(s)) {
        if (judged)
            judged->push_back({s["levelIndex"].get<int>(), s["checked"].get<int>(), s["current"]});
        game.Send(s["current"]["acceptable"] == true ? "press approve" : "press reject");
    } else if (JudgingOtherKind(s)) {
        // A passenger is looked over with the lens first, each hidden object in turn.
        const json hidden = s["current"].value("hiddenObjects", json::array());
        for (std::size_t i = 0; i < hidden.size(); ++i)
            if (hidden[i].value("found", true) == false) {
                game.Send("lens object " + std::to_string(i));
                return;
            }
        game.Send(s["current"]["acceptable"] == true ? "press approve" : "press reject");
    } else if (state == "INSTRUCTIONS" || state == "PASSENGERSINSTRUCTIONS" || state == "LUGGAGES_CHECK_INSTRUCTIONS") {
        TapFirst(game, {"StartButton", "ClipboardButton", "PlayButton"});
    } else if (state == "SUCCESS") {
        TapFirst(game, {"BtNext", "NextButton"});
    } else if (state == "UNLOCKPROGRESSION") {
        TapFirst(game, {"ClaimButton", "SkipButton", "NextButton"});
    }
}

// Plays as a player would until `until` holds for a state answer (returned), or for at
// most `seconds` of game time (a discarded value).
json PlayUntil(DriverSession& game, const std::function<bool(const json&)>& until, double seconds,
               std::vector<Judgement>* judged)
{
    for (double t = 0.0; t < seconds; t += 0.1) {
        json s = game.Send("state");
        if (!s.is_object())
            break;
        if (until(s))
            return s;
        PlayerStep(game, s, judged);
        game.Send("advance 0.1");
    }
    return json::value_t::discarded;
}

// Plays the accepted contract to its end (DAY_END), answering every bag right.
std::vector<Judgement> PlayContract(DriverSession& game)
{
    std::vector<Judgement> judged;
    const json end = PlayUntil(
        game, [](const json& s) { return s["state"] == "DAY_END"; }, 240.0, &judged);
    EXPECT_TRUE(end.is_object()) << "the contract did not reach DAY_END";
    return judged;
}
