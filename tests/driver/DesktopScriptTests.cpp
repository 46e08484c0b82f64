// The window's --script lines between frames: driver commands run in order, `wait` and
// `waitfor` hold the rest back, bad waits are answered and skipped, and the script ends the
// run once its last line has run or when a command quits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "driver/DriverSupport.h"
#include "frontends/desktop/sdlfree/DesktopScript.h"

namespace {
struct ScriptRun {
    DesktopScript script;
    std::vector<std::string> executed;
    std::ostringstream out;

    ScriptRun(const TempDir& dir, const std::string& text)
    {
        const std::filesystem::path file = dir.path() / "script.txt";
        std::ofstream(file) << text;
        EXPECT_TRUE(script.Load(file));
    }
    // One frame `elapsed` seconds into the loop, the game in `state`.
    bool Frame(double elapsed, const std::string& state = "MENU")
    {
        return script.Step(
            true, elapsed, state,
            [this](const std::string& line, bool& quit) {
                executed.push_back(line);
                quit = line == "quit";
                return std::string("{\"ok\":true}");
            },
            out);
    }
};
} // namespace

TEST(DesktopScript, WaitsHoldTheLinesBackUntilTheirTime)
{
    TempDir dir;
    ScriptRun run(dir, "# a comment\n\nstate\r\nwait 2\ntap A\nwaitfor SHOP 5\ntap B\n");
    EXPECT_TRUE(run.Frame(0.0));
    EXPECT_EQ(run.executed, std::vector<std::string>{"state"});
    EXPECT_TRUE(run.Frame(1.9));
    EXPECT_EQ(run.executed.size(), 1u);
    EXPECT_TRUE(run.Frame(2.0)); // the wait is over; `waitfor` holds what follows
    EXPECT_EQ(run.executed.back(), "tap A");
    EXPECT_TRUE(run.Frame(3.0, "MENU"));
    EXPECT_EQ(run.executed.back(), "tap A");
    // The state is reached: the last line runs and, with nothing left, the run ends.
    EXPECT_FALSE(run.Frame(3.5, "SHOP"));
    EXPECT_EQ(run.executed.back(), "tap B");
    EXPECT_NE(run.out.str().find("\"state\":\"SHOP\""), std::string::npos) << run.out.str();
}

TEST(DesktopScript, BadWaitsAreAnsweredAndSkippedAndAStateNeverReachedTimesOut)
{
    TempDir dir;
    ScriptRun run(dir, "wait soon\nwait -1\nwaitfor NOWHERE\nwaitfor MENU 1\nstate\n");
    EXPECT_TRUE(run.Frame(0.0, "SHOP"));
    const std::string answers = run.out.str();
    EXPECT_NE(answers.find("wait needs SECONDS"), std::string::npos) << answers;
    EXPECT_NE(answers.find("waitfor needs a STATE"), std::string::npos) << answers;
    EXPECT_TRUE(run.executed.empty());
    EXPECT_FALSE(run.Frame(1.5, "SHOP")); // the last line runs, and the script is done
    EXPECT_NE(run.out.str().find("the game did not reach MENU (it is in SHOP)"), std::string::npos) << run.out.str();
    EXPECT_EQ(run.executed, std::vector<std::string>{"state"});
}

TEST(DesktopScript, AQuitEndsTheRunAndAMissingFileIsRefused)
{
    TempDir dir;
    ScriptRun run(dir, "quit\nstate\n");
    EXPECT_FALSE(run.Frame(0.0));
    EXPECT_EQ(run.executed, std::vector<std::string>{"quit"});
    DesktopScript missing;
    EXPECT_FALSE(missing.Load(dir.path() / "none.txt"));
}
