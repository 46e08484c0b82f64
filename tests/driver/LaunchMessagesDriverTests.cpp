// What the executable says at launch when it cannot do what it was asked: no display for the
// window, a language without a table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "driver/DriverSupport.h"

namespace {
// Runs the game as a separate process and checks its exit code and what it prints. Shell returns
// both in an Outcome, where -1 stands for a pipe that did not open or a command that did not exit
// normally. The language test uses RunDriver instead, because it needs stderr apart from the
// answers.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome Shell(const std::string& command)
{
    Outcome o;
    // popen reads only stdout, so stderr is joined to it.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return o;
    char buf[4096];
    // The buffer has no terminating zero, so exactly n bytes are appended; a read of 0 ends the
    // loop.
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe))
        o.output.append(buf, n);
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}
} // namespace

TEST(LaunchMessages, WithoutADisplayThePlayCommandSaysSoAndPointsToHeadless)
{
    TempDir dir;
    // Without these variables no display can be picked up from the tester's own desktop. timeout
    // exits with 124 if the game is still running after 20 s.
    const Outcome o = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '" +
                            std::string(AS_TEST_BINARY) + "' --data-dir '" + dir.path().string() + "'");
    EXPECT_NE(o.exitCode, 0) << o.output;
    EXPECT_NE(o.exitCode, 124) << "it ran on unseen until the timeout";
    EXPECT_NE(o.output.find("--headless"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("display"), std::string::npos) << o.output;
}

TEST(LaunchMessages, ALanguageWithoutATableWarnsOnceNamingTheLanguagesThereAre)
{
    const auto count = [](const std::string& text, const std::string& fragment) {
        int n = 0;
        for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
            ++n;
        return n;
    };
    TempDir dir;
    const DriverRun xx = RunDriver(dir.path(), "text hud_skip_level\n", {"--lang", "xx"});
    ASSERT_EQ(xx.exitCode, 0);
    EXPECT_EQ(xx.answers.at(0)["lang"], "en");
    EXPECT_EQ(count(xx.stderrText, "--lang xx"), 1) << xx.stderrText;
    EXPECT_NE(xx.stderrText.find("Languages: en, fr, de, es, it, pt, ru"), std::string::npos) << xx.stderrText;

    const DriverRun fr = RunDriver(dir.path(), "text hud_skip_level\n", {"--lang", "fr_FR"});
    EXPECT_EQ(fr.answers.at(0)["lang"], "fr");
    EXPECT_EQ(count(fr.stderrText, "--lang"), 0) << fr.stderrText;
}
