#pragma once
// The engine's log: three levels, a sink that keeps every line for readers (the driver's
// `log` command, tests, the developer overlay) and an optional echo to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
    int frame;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Every line since start (bounded: the oldest lines are dropped past a large cap).
    static const std::vector<LogLine>& Lines();
    // Lines written after the reader's cursor; moves the cursor to the end.
    static std::vector<LogLine> TakeSince(std::size_t& cursor);
    static std::size_t TotalWritten();
    static void Clear();

    // Echoes every line to stderr (on by default), without its rich-text tags.
    static void SetEcho(bool echo);
    // `text` as the terminal shows it: the <color=..>, <b>, <i> and <size=..> tags removed.
    static std::string TerminalText(std::string_view text);

    using Listener = std::function<void(const LogLine&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // True if a line containing `fragment` was written at `level` (tests).
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
};
