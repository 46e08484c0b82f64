/*
 * Builds a screenshot's file name, counting up until no entry holds it.
 */
#include "frontends/desktop/sdlfree/ScreenshotPath.h"

#include <system_error>

std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, const std::string& stamp)
{
    const std::string base = "screenshot-" + stamp;
    std::filesystem::path path = folder / (base + ".png");
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)); ++n)
        path = folder / (base + "-" + std::to_string(n) + ".png");
    return path;
}
