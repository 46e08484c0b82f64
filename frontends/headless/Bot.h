#pragma once
// A player that plays on its own in headless: `perfect` answers every object right,
// `wrong` every object wrong, `random` at random. Soak runs and benchmarks use it.
//
// It reads what the driver exposes (the game state, the flow controller's pacing flags,
// the active level manager's object under judgement and whether it is acceptable) and acts
// as a player would: answers through the world answer buttons' press handling, and leads
// on through the UI by clicking the reachable button of the open view whose name is one of
// the lead-on names of that state (docs/driver.md lists them). A state whose screen is not
// in the scene gets the step that screen's button would take, after a short wait, and is
// counted in the summary as a shortcut. On the home screen, while the shop's badge says an
// outfit item is affordable, it goes to the item shop and buys one item.
//
// At the end it prints one JSON line: levels played, stars, money, answers and shortcuts.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class GameApp;

enum class GameState : int32_t;

// The step the bot takes for a state whose screen is not in the scene (or never offers its
// button); `contractPick` is the contract taken on the board. False when there is none.
// Replays take the same step.
bool BotShortcut(GameState state, int contractPick);

// Plays `seconds` of game time. Returns 0, or 2 for an unknown mode.
// The longest run RunBot accepts: 30 days of game time.
inline constexpr double kMaxBotSeconds = 30.0 * 24 * 3600;
int RunBot(GameApp& app, const std::string& mode, float seconds, std::ostream& out);

// The same player for a loop that steps the frames itself (the window): Act once before
// each frame.
class BotPlayer {
public:
    // None, with `error`, for an unknown mode.
    static std::unique_ptr<BotPlayer> Make(GameApp& app, const std::string& mode, std::string& error);
    ~BotPlayer();
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;

    void Act();
    bool Stuck() const;
    std::string SummaryText() const; // the JSON line RunBot prints

private:
    BotPlayer() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
