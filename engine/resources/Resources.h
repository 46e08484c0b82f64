#pragma once
// Resource paths ("Translation/locales/fr/fr", "Quorvel/QuorvelAdConfig") mapped to files
// under <content>/resources/, tried with the extensions the caller expects. A missing
// resource is a normal answer (none); a file that exists but cannot be read is an error.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Resources {
// The content folder (default: the build's content/ directory, `--content DIR` overrides).
void SetContentRoot(const std::filesystem::path& root);
const std::filesystem::path& ContentRoot();
// <content>/resources
std::filesystem::path ResourceRoot();

// The file behind a resource path: the first of `extensions` (".json", ".txt", ".png")
// that exists, or none. Paths that climb out of the resource folder answer none.
std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions = {".json", ".txt"});

// The text of a resource, or none when it does not exist.
std::optional<std::string> LoadText(std::string_view resourcePath);

// Reads a whole file under the content folder (relative path), or none.
std::optional<std::string> ReadContentFile(const std::filesystem::path& relative);
} // namespace Resources
