#pragma once
// A content file that is present but wrong: names the file, the place in it (a JSON
// pointer) and what was expected. Thrown only by content loading at start-up, where the
// front end turns it into one clear message and a non-zero exit.
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string expected)
        : std::runtime_error(file + ": at " + (pointer.empty() ? std::string("/") : pointer) + ": " + expected),
          m_file(std::move(file)), m_pointer(std::move(pointer)), m_expected(std::move(expected))
    {
    }
    const std::string& file() const { return m_file; }
    const std::string& pointer() const { return m_pointer; }
    const std::string& expected() const { return m_expected; }

private:
    std::string m_file;
    std::string m_pointer;
    std::string m_expected;
};
