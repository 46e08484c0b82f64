/*
 * Keeps recent log lines in one process-wide state and passes each new one on. The level helpers
 * all go through Write, which echoes, trims, stores and then notifies listeners, in that order.
 * Readers' cursors count lines since the start, including removed ones, so they survive trimming
 * and clearing. Nothing here locks, so calls from several threads must be serialised by the
 * callers.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <utility>

#include "engine/core/Time.h"

namespace {
constexpr std::size_t kMaxLines = 20000;

struct LogState {
    std::vector<LogLine> lines;
    std::size_t dropped = 0; // lines removed from the front, so cursors stay valid
    bool echo = true;
    int nextListener = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State()
{
    // Built on first use, so logging also works while other files' globals are still being
    // initialised.
    static LogState state;
    return state;
}
} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Log::TerminalText(std::string_view text)
{
    // The rich-text tags some lines carry for on-screen consoles (<color=orange>, <b>,
    // <i>, <size=..>, and their closing tags) mean nothing in a terminal.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t end = text.find('>', i);
            // A '<' with no '>' after it is ordinary text, so "a < b" is kept whole.
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                if (!tag.empty() && tag.front() == '/')
                    tag.remove_prefix(1);
                // Cuts "color=orange" to "color"; with no '=' the search gives npos and substr
                // keeps the whole tag.
                const std::string_view name = tag.substr(0, tag.find('='));
                if (name == "color" || name == "b" || name == "i" || name == "size") {
                    i = end + 1;
                    continue;
                }
            }
        }
        // Copies one character only, so the scan can still find a tag inside an unknown one:
        // "<x<b>" becomes "<x".
        out += text[i++];
    }
    return out;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& s = State();
    LogLine line{level, std::string(text), Time::frameCount()};
    if (s.echo)
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), TerminalText(line.text).c_str());
    if (s.lines.size() >= kMaxLines) {
        // Dropping a quarter at once makes the costly erase from the front rare: at 20000 lines,
        // 5000 go and 15000 stay.
        const std::size_t drop = kMaxLines / 4;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    // Stores a copy; listeners get the local line, which stays valid even if one of them logs and
    // the vector reallocates.
    s.lines.push_back(line);
    auto listeners = s.listeners; // a listener may remove itself
    // A listener that writes to the log re-enters Write and is called again, so it needs its own
    // stopping condition.
    for (auto& [id, listener] : listeners)
        listener(line);
}

// Refers to the live vector: a later write or clear can invalidate iterators and references to its
// lines.
const std::vector<LogLine>& Log::Lines() { return State().lines; }

std::vector<LogLine> Log::TakeSince(std::size_t& cursor)
{
    LogState& s = State();
    std::vector<LogLine> out;
    // With 5000 dropped, cursor 7000 starts at index 2000; cursor 3000 starts at 0, and the lines
    // it missed are gone.
    std::size_t start = cursor > s.dropped ? cursor - s.dropped : 0;
    for (std::size_t i = start; i < s.lines.size(); ++i)
        out.push_back(s.lines[i]);
    cursor = s.dropped + s.lines.size();
    return out;
}

std::size_t Log::TotalWritten() { return State().dropped + State().lines.size(); }

void Log::Clear()
{
    LogState& s = State();
    // Cleared lines count as dropped, so the total never falls and old cursors do not repeat or
    // skip later lines.
    s.dropped += s.lines.size();
    s.lines.clear();
}

void Log::SetEcho(bool echo) { State().echo = echo; }

int Log::AddListener(Listener listener)
{
    LogState& s = State();
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

bool Log::Contains(std::string_view fragment)
{
    // Searches only the lines still kept; trimmed or cleared ones are not found. An empty fragment
    // matches any line.
    for (const LogLine& l : State().lines)
        if (l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view fragment)
{
    for (const LogLine& l : State().lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}
