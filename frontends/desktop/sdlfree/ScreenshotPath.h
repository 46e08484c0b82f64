#pragma once
// Where F12 puts a screenshot: "<folder>/screenshot-<stamp>.png", or, when that file is
// already there (two shots in the same second), the first free "-2", "-3", ... beside it,
// so no screenshot is ever written over. (No SDL here: the tests compile it directly.)
#include <filesystem>
#include <string>

std::filesystem::path FreeScreenshotPath(const std::filesystem::path& folder, const std::string& stamp);
