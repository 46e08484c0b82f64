#pragma once
// The lines of a `--script` file, run between the window's frames: driver commands (run
// through `execute`) plus the desktop's own `wait SECONDS` (let the window run that long)
// and `waitfor STATE [SECONDS]` (until the game is in STATE, 30 s at most). Answers go to
// `out`, one JSON line each.
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

class DesktopScript {
public:
    // Runs one driver command; sets `quit` when it asks the game to stop.
    using Execute = std::function<std::string(const std::string& line, bool& quit)>;

    // False when the file cannot be read. Blank lines and `#` comments are skipped.
    bool Load(const std::filesystem::path& file);
    bool active() const { return m_active; }

    // After a frame drawn `elapsed` seconds into the loop: answers a `waitfor` that is met or
    // timed out and, while `running`, runs lines until the next wait. Answers whether the
    // loop runs on: false once the script has ended or a command quit the game.
    bool Step(bool running, double elapsed, const std::string& currentState, const Execute& execute, std::ostream& out);

private:
    std::deque<std::string> m_lines;
    double m_waitUntil = 0;      // seconds of the loop's clock
    std::string m_waitState;     // `waitfor`: the game state the script waits for ...
    double m_waitStateUntil = 0; // ... until this time of the loop's clock at most
    bool m_active = false;
};
