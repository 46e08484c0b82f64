#pragma once
// Resource paths ("Translation/locales/fr/fr", "Quorvel/QuorvelAdConfig") mapped to files
// under <content>/resources/, tried with the extensions the caller expects. A missing
// resource is a normal answer (none); a file that exists but cannot be read is an error.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Resources {
// The content folder. The engine's default is "content" under the working directory; the
// game sets the build's content folder (AS_CONTENT_DIR) at start and `--content DIR`
// overrides it.
void SetContentRoot(const std::filesystem::path& root);
const std::filesystem::path& ContentRoot();
// <content>/resources
std::filesystem::path ResourceRoot();

// The file behind a resource path: the first of `extensions` (".json", ".txt", ".png")
// that exists as a regular file, or none. Empty or absolute paths and paths with a ".."
// part answer none with a warning.
std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions = {".json", ".txt"});

// The whole text of a file found by Locate; ContentError when it cannot be read.
std::string ReadLocatedFile(const std::filesystem::path& file);

// The text of a resource, or none when it does not exist; ContentError when it exists but
// cannot be read.
std::optional<std::string> LoadText(std::string_view resourcePath);

// Reads a whole file under the content folder (relative path), or none; the same path
// rules and read errors as above.
std::optional<std::string> ReadContentFile(const std::filesystem::path& relative);
// The same for a relative path given as text, which it is read by without a path object.
std::optional<std::string> ReadContentText(std::string_view relative);
// `relative` under the content folder, as ContentRoot() / relative writes it (for a path
// that passes the rules above).
std::string ContentFilePath(std::string_view relative);
} // namespace Resources
