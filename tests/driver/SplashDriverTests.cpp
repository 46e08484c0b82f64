// The title screen of the start: shown while the service toolkit starts, then a crossfade
// into the first screen (the tutorial's first level on day 1, the menu later).
#include <gtest/gtest.h>

#include <string>

#include "driver/DriverSupport.h"

using nlohmann::json;

TEST(SplashDriver, TheTitleScreenShowsAtTheStartThenCrossfadesIntoTheFirstScreen)
{
    struct Case {
        const char* setup;
        const char* firstState; // the intro of day 1 leads on to the instructions by itself
        const char* orLater;
    };
    const Case cases[] = {{"", "LUGGAGES_SCAN_INTRO", "INSTRUCTIONS"},
                          {"advance 1\npref.set Day int 3\nrestart\n", "MENU", "MENU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstState);
        TempDir dir;
        const DriverRun run =
            RunDriver(dir.path(), std::string(c.setup) + "log\nadvance 0.7\nstate\ntexts\nadvance 3\nstate\nlog\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const std::size_t n = run.answers.size();
        ASSERT_GE(n, 7u);
        const json& early = run.answers[n - 5];
        EXPECT_EQ(early["state"], "SPLASH");
        EXPECT_EQ(early["view"], "SPLASH_SCREEN");
        bool title = false;
        for (const json& t : run.answers[n - 4]["texts"])
            title =
                title || (t["path"].get<std::string>().rfind("SplashView/", 0) == 0 && t["text"] == "AIRPORT SECURITY");
        EXPECT_TRUE(title) << run.answers[n - 4];
        const json& later = run.answers[n - 2];
        EXPECT_TRUE(later["state"] == c.firstState || later["state"] == c.orLater) << later["state"];
        EXPECT_NE(later["view"], "SPLASH_SCREEN");
        for (const std::size_t i : {n - 7, n - 1})
            for (const json& line : run.answers[i]["lines"])
                EXPECT_EQ(line["text"].get<std::string>().find("Unknown view"), std::string::npos) << line;
    }
}
