#pragma once
// Which web addresses the desktop hands to the system browser (Application::OpenURL): http,
// https and mailto as they are; the store's "market://details?id=APP" as the store's web
// page for APP; nothing else (file:, javascript:, custom schemes), and nothing with control
// characters. Kept free of SDL so a test can check it alone.
#include <optional>
#include <string>

// The address to open, or none with the reason in `why`.
std::optional<std::string> BrowserAddress(const std::string& url, std::string& why);
