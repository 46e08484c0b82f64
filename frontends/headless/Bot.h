#pragma once
// A player that plays on its own in headless: `perfect` answers every object right,
// `wrong` every object wrong, `random` at random. Soak runs and benchmarks use it.
#include <iosfwd>
#include <string>

class GameApp;

int RunBot(GameApp& app, const std::string& mode, float seconds, std::ostream& out);
