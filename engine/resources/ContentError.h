#pragma once
// A content file that is present but wrong: names the file, the place in it (a JSON
// pointer, or a line and column for text that does not parse) and what was expected.
// Thrown only by content loading at start-up, where the front end turns it into one clear
// message and a non-zero exit.
#include <stdexcept>
#include <string>
#include <utility>

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string expected)
        : std::runtime_error(file + ": at " + (pointer.empty() ? std::string("/") : pointer) + ": " + expected),
          m_file(std::move(file)), m_pointer(std::move(pointer)), m_expected(std::move(expected))
    {
    }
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

private:
    ContentError(std::string file, int line, int column, std::string message)
        : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message),
          m_file(std::move(file)), m_expected(std::move(message)), m_line(line), m_column(column)
    {
    }

    std::string m_file;
    std::string m_pointer;
    std::string m_expected;
    int m_line = 0;
    int m_column = 0;
};
