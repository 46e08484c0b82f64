/*
 * Feeds short command scripts to the game process and checks the JSON answers, exit code and
 * standard error that come back. RunDriver collects the answers in order, so the tests pick them
 * by index, counting only the script lines that get an answer. Each test has its own TempDir as
 * the data dir, so preferences carry over only between launches inside one test. The last two
 * tests cover launches that fail before a command is answered.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "driver/DriverSupport.h"

TEST(DriverProtocol, AnswersEveryLineAndKeepsGoingAfterErrors)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), R"(# a comment line is skipped
advance 0.5
frames 3
bogus command
advance notanumber
pref.set day int 7
pref.set name string hello world
pref.set weight int 3.5
prefs
pref.delete name
state
log
quit
state
)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Fourteen script lines give twelve answers: the comment gets none, and quit at index 11 ends
    // the run before the last state.
    ASSERT_EQ(run.answers.size(), 12u) << "nothing is answered after quit";
    for (const auto& a : run.answers)
        ASSERT_TRUE(a.is_object() && a.contains("ok")) << a;

    EXPECT_EQ(run.answers[0]["ok"], true);
    EXPECT_EQ(run.answers[0]["frames"], 30);
    EXPECT_EQ(run.answers[1]["frames"], 3);
    EXPECT_EQ(run.answers[2]["ok"], false);
    EXPECT_NE(run.answers[2]["error"].get<std::string>().find("bogus"), std::string::npos);
    EXPECT_EQ(run.answers[3]["ok"], false);
    EXPECT_EQ(run.answers[4]["ok"], true);
    EXPECT_EQ(run.answers[5]["value"], "hello world");
    EXPECT_EQ(run.answers[6]["ok"], false) << "3.5 is not an int";
    const auto& prefs = run.answers[7]["prefs"];
    EXPECT_EQ(prefs["day"]["type"], "int");
    EXPECT_EQ(prefs["day"]["value"], 7);
    EXPECT_EQ(run.answers[8]["existed"], true);
    // 30 frames from half a second plus 3 from the frames command; the refused advance adds none.
    EXPECT_EQ(run.answers[9]["frame"], 33);
    EXPECT_EQ(run.answers[10]["lines"].is_array(), true);
    EXPECT_EQ(run.answers[11]["quit"], true);
}

TEST(DriverProtocol, RestartKeepsTheStoreAndStartsANewScene)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), "pref.set coins int 42\nadvance 1\nrestart\nstate\nprefs\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 5u);
    EXPECT_EQ(run.answers[3]["frame"], 0) << "a new launch starts its clock again";
    EXPECT_EQ(run.answers[4]["prefs"]["coins"]["value"], 42);

    // RunDriver returned only after the first process had ended, so 42 can only come from what was
    // stored in the dir.
    const DriverRun again = RunDriver(dir.path(), "prefs\n");
    EXPECT_EQ(again.answers.at(0)["prefs"]["coins"]["value"], 42) << "a new process reads the same store";
}

TEST(DriverProtocol, BadLaunchOptionsExitNonZeroWithAMessage)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), "state\n", {"--content", (dir.path() / "nope").string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.stderrText.find("nope"), std::string::npos) << run.stderrText;
    EXPECT_TRUE(run.answers.empty());
}

TEST(DriverProtocol, BadContentStopsTheStartWithOneClearMessage)
{
    TempDir dir;
    const auto content = dir.path() / "content";
    std::filesystem::copy(std::filesystem::path(AS_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    {
        // The inner scope closes the stream, so the truncated JSON is on disk before the game
        // starts.
        std::ofstream broken(content / "data" / "game.json");
        broken << "{ \"daysList\": [ 3, ";
    }
    const DriverRun run = RunDriver(dir.path(), "state\n", {"--content", content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.answers.empty()) << "a half-configured game never starts";
    EXPECT_NE(run.stderrText.find("game.json"), std::string::npos) << run.stderrText;
}
