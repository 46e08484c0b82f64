// What the desktop lets the system browser open: web and mail addresses, the store page for
// a store address, and nothing else. (The rule is in the desktop's SDL-free library.)
#include <gtest/gtest.h>

#include "frontends/desktop/sdlfree/BrowserAddress.h"

TEST(DesktopBrowser, OpensWebAndMailAddressesAsTheyAre)
{
    std::string why;
    for (const char* url : {"https://example.org/privacy?lang=fr", "HTTP://example.org", "mailto:help@example.org"})
        EXPECT_EQ(BrowserAddress(url, why), std::optional<std::string>(url)) << url;
}

TEST(DesktopBrowser, StoreAddressBecomesTheStoreWebPage)
{
    std::string why;
    EXPECT_EQ(BrowserAddress("market://details?id=com.studio.airportsecurity", why),
              std::optional<std::string>("https://play.google.com/store/apps/details?id=com.studio.airportsecurity"));
}

TEST(DesktopBrowser, RefusesEverythingElseWithAReason)
{
    const struct {
        const char* url;
        const char* reason;
    } cases[] = {
        {"file:///etc/passwd", "'file'"},
        {"javascript:alert(1)", "'javascript'"},
        {"market://details?id=a;rm -rf", "no application"},
        {"market://search?q=x", "no application"},
        {"https://example.org/\nsecond", "control characters"},
        {"example.org", "no scheme"},
        {":nothing", "no scheme"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(BrowserAddress(c.url, why)) << c.url;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.url << ": " << why;
    }
}
