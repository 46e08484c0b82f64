#include "engine/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
bool IsSafeRelative(std::string_view text, const char* what)
{
    const auto refuse = [&](const char* why) {
        Log::Warning(std::string("[Resources] ") + what + " \"" + std::string(text) + "\" refused: " + why);
        return false;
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
    return true;
}

std::optional<fs::path> SafeRelative(std::string_view text, const char* what)
{
    if (!IsSafeRelative(text, what))
        return std::nullopt;
    return fs::path(text);
}

[[noreturn]] void ThrowUnreadable(const std::string& path, int error)
{
    throw ContentError(path, "", std::string("expected a readable file (") + std::strerror(error) + ")");
}

// True for a regular file, false when nothing is there; anything else (a folder, a FIFO that
// would block the read, a device) is a ContentError naming it.
bool IsRegularType(const std::string& path, fs::file_type type, std::error_code ec)
{
    switch (type) {
    case fs::file_type::regular: return true;
    case fs::file_type::not_found:
    case fs::file_type::none: return false;
    case fs::file_type::directory: throw ContentError(path, "", "expected a file, found a folder");
    case fs::file_type::fifo: throw ContentError(path, "", "expected a file, found a FIFO");
    case fs::file_type::block:
    case fs::file_type::character: throw ContentError(path, "", "expected a file, found a device");
    case fs::file_type::socket: throw ContentError(path, "", "expected a file, found a socket");
    default:
        if (ec)
            throw ContentError(path, "", "expected a readable file (" + ec.message() + ")");
        throw ContentError(path, "", "expected a file, found something else");
    }
}

fs::file_type TypeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return fs::file_type::regular;
    if (S_ISDIR(mode))
        return fs::file_type::directory;
    if (S_ISFIFO(mode))
        return fs::file_type::fifo;
    if (S_ISBLK(mode))
        return fs::file_type::block;
    if (S_ISCHR(mode))
        return fs::file_type::character;
    if (S_ISSOCK(mode))
        return fs::file_type::socket;
    return fs::file_type::unknown;
}

// The whole text of the file at `path`, in one open, one fstat and (for a content file) one
// read straight into the text; none when nothing is there and `missingIsNone`. The open does
// not block on a FIFO and does not take a terminal: fstat names what is there first.
std::optional<std::string> ReadWhole(const char* path, bool missingIsNone)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (missingIsNone && (error == ENOENT || error == ENOTDIR))
            return std::nullopt;
        ThrowUnreadable(path, error);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        ThrowUnreadable(path, errno);
    if (!IsRegularType(path, TypeOf(st.st_mode), {}))
        return std::nullopt;
    // One byte past the length the file had: a read that fills it finds the file grew.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ContentError(path, "", "expected a readable file (read error)");
        }
        used += static_cast<std::size_t>(n);
        if (n == 0 || used < text.size())
            break;
        text.resize(text.size() * 2);
    }
    text.resize(used);
    return text;
}

// True for a regular file (through links), false when nothing is there; anything else in
// its place (a folder, a FIFO that would block the read, a device) is a ContentError.
bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return IsRegularType(path.string(), status.type(), ec);
}
} // namespace

namespace Resources {
std::string ReadLocatedFile(const fs::path& file)
{
    std::optional<std::string> text = ReadWhole(file.c_str(), false);
    if (!text)
        ThrowUnreadable(file.string(), ENOENT);
    return std::move(*text);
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

std::string ContentFilePath(std::string_view relative)
{
    std::string path = Root().native();
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += relative;
    return path;
}

std::optional<std::string> ReadContentText(std::string_view relative)
{
    if (!IsSafeRelative(relative, "content file"))
        return std::nullopt;
    return ReadWhole(ContentFilePath(relative).c_str(), true);
}

std::optional<std::string> ReadContentFile(const fs::path& relative) { return ReadContentText(relative.native()); }
} // namespace Resources
