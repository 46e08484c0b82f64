#pragma once
// A player's steps through a live driver session: taps by button name, a day set up, the
// board paged to a contract, bags judged right and screens led on.
#include <functional>
#include <string>
#include <vector>

#include "driver/DriverSupport.h"

// Taps the first reachable button named (last path segment) one of `names`, in that order
// of preference; whether one was tapped.
bool TapFirst(DriverSession& game, const std::vector<std::string>& names);

// Makes the saved day `day` and relaunches on it; the session waits on the menu.
void StartOnDay(DriverSession& game, int day);

// Pages the open board to a contract of `levels` levels and accepts it.
void AcceptContractOf(DriverSession& game, std::size_t levels, bool atLeast = false);

struct Judgement {
    int level;
    int bag;
    nlohmann::json current;
};

// Whether the state answer `s` waits for an answer to a bag.
bool Judging(const nlohmann::json& s);

// The step a player takes on the state answer `s`: a popup answered, a bag judged right
// (recorded in `judged`), the screen's button to lead on. Time is not advanced.
void PlayerStep(DriverSession& game, const nlohmann::json& s, std::vector<Judgement>* judged = nullptr);

// Plays as a player would until `until` holds for a state answer (returned), or for at
// most `seconds` of game time (a discarded value).
nlohmann::json PlayUntil(DriverSession& game, const std::function<bool(const nlohmann::json&)>& until,
                         double seconds = 240.0, std::vector<Judgement>* judged = nullptr);

// Plays the accepted contract to its end (DAY_END), answering every bag right.
std::vector<Judgement> PlayContract(DriverSession& game);
