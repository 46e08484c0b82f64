#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"

namespace fs = std::filesystem;

namespace {
fs::path& Root()
{
    static fs::path root = "content";
    return root;
}

// A relative path that stays inside its folder, or none with a warning naming the caller's
// path. Lexical only: content is ours, so links inside it are trusted.
std::optional<fs::path> SafeRelative(std::string_view text, const char* what)
{
    const auto refuse = [&](const char* why) {
        Log::Warning(std::string("[Resources] ") + what + " \"" + std::string(text) + "\" refused: " + why);
        return std::nullopt;
    };
    if (text.empty())
        return refuse("empty path");
    if (text.find('\0') != std::string_view::npos)
        return refuse("contains a NUL character");
    if (text.front() == '/')
        return refuse("absolute paths are not resource paths");
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        if (text.substr(start, end - start) == "..")
            return refuse("\"..\" may not climb out of the content folder");
        start = end + 1;
    }
    return fs::path(text);
}

// True for a regular file (through links), false when nothing is there; anything else in
// its place (a folder, a FIFO that would block the read, a device) is a ContentError.
bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
    case fs::file_type::regular: return true;
    case fs::file_type::not_found:
    case fs::file_type::none: return false;
    case fs::file_type::directory: throw ContentError(path.string(), "", "expected a file, found a folder");
    case fs::file_type::fifo: throw ContentError(path.string(), "", "expected a file, found a FIFO");
    case fs::file_type::block:
    case fs::file_type::character: throw ContentError(path.string(), "", "expected a file, found a device");
    case fs::file_type::socket: throw ContentError(path.string(), "", "expected a file, found a socket");
    default:
        if (ec)
            throw ContentError(path.string(), "", "expected a readable file (" + ec.message() + ")");
        throw ContentError(path.string(), "", "expected a file, found something else");
    }
}
} // namespace

namespace Resources {
// Read straight into the string, unbuffered, in as few calls as the file's length allows
// (content files fit the first block; asking the length first would cost more calls).
std::string ReadLocatedFile(const fs::path& file)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        throw ContentError(file.string(), "", std::string("expected a readable file (") + std::strerror(errno) + ")");
    std::setvbuf(in, nullptr, _IONBF, 0);
    std::string text;
    char block[16 * 1024];
    while (true) {
        const std::size_t n = std::fread(block, 1, sizeof block, in);
        text.append(block, n);
        if (n < sizeof block || std::feof(in) || std::ferror(in))
            break;
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
        throw ContentError(file.string(), "", "expected a readable file (read error)");
    return text;
}

void SetContentRoot(const fs::path& root) { Root() = root; }
const fs::path& ContentRoot() { return Root(); }
fs::path ResourceRoot() { return Root() / "resources"; }

std::optional<fs::path> Locate(std::string_view resourcePath, std::initializer_list<std::string_view> extensions)
{
    const std::optional<fs::path> relative = SafeRelative(resourcePath, "resource path");
    if (!relative)
        return std::nullopt;
    const fs::path base = ResourceRoot() / *relative;
    for (std::string_view extension : extensions) {
        fs::path candidate = base;
        candidate += std::string(extension);
        if (IsRegularFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view resourcePath)
{
    const std::optional<fs::path> file = Locate(resourcePath);
    if (!file)
        return std::nullopt;
    return ReadLocatedFile(*file);
}

std::optional<std::string> ReadContentFile(const fs::path& relative)
{
    const std::optional<fs::path> safe = SafeRelative(relative.native(), "content file");
    if (!safe)
        return std::nullopt;
    const fs::path file = Root() / *safe;
    if (!IsRegularFile(file))
        return std::nullopt;
    return ReadLocatedFile(file);
}
} // namespace Resources
