#pragma once
// A content file that is present but wrong: names the file, the place in it (a JSON
// pointer, or a line and column for text that does not parse) and what was expected.
// Thrown only by content loading at start-up, where the front end turns it into one clear
// message and a non-zero exit.
#include <stdexcept>
#include <string>
#include <utility>

// The place and the expectation are cut to a readable length, so a hostile value (a key or
// a text of a megabyte) never makes a message of that size.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string expected)
        : ContentError(Cut(std::move(file)), Cut(std::move(pointer)), Cut(std::move(expected)), 0)
    {}
    // Text that is not valid JSON: "file:line:column: message", line and column 1-based.
    static ContentError AtPosition(std::string file, int line, int column, std::string message)
    {
        return ContentError(std::move(file), line, column, std::move(message));
    }

    const std::string& file() const { return m_file; }
    const std::string& pointer() const { return m_pointer; }
    const std::string& expected() const { return m_expected; }
    int line() const { return m_line; }     // 0 when the place is a pointer
    int column() const { return m_column; } // 0 when the place is a pointer

    static constexpr std::size_t kMaxPartLength = 300;

private:
    ContentError(std::string file, std::string pointer, std::string expected, int)
        : std::runtime_error(file + ": at " + (pointer.empty() ? std::string("/") : pointer) + ": " + expected),
          m_file(std::move(file)), m_pointer(std::move(pointer)), m_expected(std::move(expected))
    {}
    ContentError(std::string file, int line, int column, std::string message)
        : std::runtime_error(Cut(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                             Cut(message)),
          m_file(Cut(std::move(file))), m_expected(Cut(std::move(message))), m_line(line), m_column(column)
    {}
    // Keeps the head and the tail (where a pointer names the member) of a long part.
    static std::string Cut(std::string text)
    {
        if (text.size() <= kMaxPartLength)
            return text;
        const std::size_t keep = kMaxPartLength / 2 - 10;
        std::size_t head = keep;
        while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80)
            --head;
        std::size_t tail = text.size() - keep;
        while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80)
            ++tail;
        return text.substr(0, head) + " [...] " + text.substr(tail);
    }

    std::string m_file;
    std::string m_pointer;
    std::string m_expected;
    int m_line = 0;
    int m_column = 0;
};
