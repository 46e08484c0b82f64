/*
 * Decides what the system browser may be given and returns that address, or nothing with the
 * reason in `why`. Control characters are refused before anything is parsed; after that the scheme
 * alone picks the outcome: unchanged, rewritten or refused.
 */
#include "frontends/desktop/sdlfree/BrowserAddress.h"

#include <cctype>

namespace {
// Changes ASCII letters only, so the locale has no say.
std::string LowerScheme(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}
} // namespace

std::optional<std::string> BrowserAddress(const std::string& url, std::string& why)
{
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            why = "the address holds control characters";
            return std::nullopt;
        }
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        why = "the address has no scheme";
        return std::nullopt;
    }
    const std::string scheme = LowerScheme(url.substr(0, colon));
    // The address goes out as it came in; the lowered scheme serves only for comparing.
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        return url;
    if (scheme == "market") {
        const std::string prefix = "market://details?id=";
        if (url.compare(0, prefix.size(), prefix) == 0 && url.size() > prefix.size()) {
            const std::string id = url.substr(prefix.size());
            // Restricting the characters keeps the id from adding further parameters to the query
            // it is appended to.
            for (char c : id)
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) {
                    why = "the store address names no application";
                    return std::nullopt;
                }
            return "https://play.google.com/store/apps/details?id=" + id;
        }
        why = "the store address names no application";
        return std::nullopt;
    }
    why = "addresses of the '" + scheme + "' kind are not opened";
    return std::nullopt;
}
