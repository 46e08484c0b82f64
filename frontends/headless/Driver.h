#pragma once
// The headless driver: one command a line in, one JSON object a line out, each with
// "ok": true or false. An unknown or malformed command answers an error object and the
// session goes on. The protocol is documented in docs/driver.md.
#include <iosfwd>
#include <string>

class GameApp;

class Driver {
public:
    explicit Driver(GameApp& app);
    // Runs until the end of input or `quit`; answers go to `out`. Returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    // One command line; answers one JSON line (without the newline). Sets `quit`.
    std::string Execute(const std::string& line, bool& quit);

private:
    GameApp& m_app;
    std::size_t m_logCursor = 0;
};
