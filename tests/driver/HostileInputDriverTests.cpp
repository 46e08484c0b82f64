// The game as a hostile tester drives it: absurd numbers, extra words, a second start on
// the same data dir, numbers beyond range in the files it reads. Every case ends in a clear
// answer or message, never in a crash or in a command that silently does something else.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/DriverSupport.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes unchanged, so a file read here can be written back exactly as it
// was.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the first occurrence only. When the text is not found, the assertion fails the test and
// leaves this helper before writing, so the file stays as it was, but the caller carries on.
void ReplaceInFile(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = ReadAll(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
} // namespace

// Runs all the cases in a single game process, so it also shows that a refused line does not stop
// the ones after it. An error entry is a part of the expected message, not the whole of it.
TEST(HostileInputDriver, OutOfRangeNumbersAndExtraWordsAreRefusedWithTheirLimitOrUsage)
{
    TempDir dir;
    const struct {
        const char* line;
        const char* error; // empty: the command succeeds
    } cases[] = {
        {"advance 1e9", "SECONDS must be a number from 0 to 3600, got '1e9'"},
        {"advance 71582816", "from 0 to 3600"},
        {"advance -1", "from 0 to 3600"},
        {"advance 0x10", "SECONDS must be a number, got '0x10'"},
        {"advance nan", "must be a number"},
        {"frames 0x10", "N must be an integer, got '0x10'"},
        {"frames 99999999999", "N must be an integer from 0 to 216000"},
        {"state junk", "'state' takes no arguments"},
        {"quit junk", "'quit' takes no arguments"},
        {"pref.set k int 1 2", "takes one VALUE for an int"},
        {"pref.set k int 99999999999", "must be an integer from -2147483648 to 2147483647"},
        {"haptics junk", "takes no arguments"},
        {"tap a b", "'tap' takes at most 1 argument(s), got 2 (usage: tap PATH)"},
        {"ad status now", "'ad' takes at most 1 argument(s), got 2"},
        {"ad fill banner on extra", "'ad' takes at most 3 argument(s), got 4"},
        {"pref.set k string a b c", ""},
        {"text play with spaces", ""},
        {"advance 0.5", ""},
        {"frames 3", ""},
    };
    // One line for each case keeps answer i matched to case i; the extra state at the end accounts
    // for the one answer more.
    std::string script;
    for (const auto& c : cases)
        script += std::string(c.line) + "\n";
    const DriverRun run = RunDriver(dir.path(), script + "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        const nlohmann::json& a = run.answers[i];
        // An empty error string marks a command that must succeed.
        if (*cases[i].error == '\0') {
            EXPECT_EQ(a["ok"], true) << a.dump();
        } else {
            EXPECT_EQ(a["ok"], false);
            EXPECT_NE(a.value("error", "").find(cases[i].error), std::string::npos) << a.dump();
        }
    }
    // Nothing but the last two commands moved the game: 30 + 3 frames.
    EXPECT_EQ(run.answers.back()["frame"], 33);
    // Four from the end of the 19 cases is index 15, the string preference, whose value keeps its
    // spaces. Cases added after it shift this offset, and cases that advance the game change the
    // 33 above.
    EXPECT_EQ(run.answers[std::size(cases) - 4]["value"], "a b c");
}

// Puts a million digits in three places: as a number of seconds, as the command name and as an int
// preference. Each answer must stay under 300 characters and give the full length instead of the
// whole text.
TEST(HostileInputDriver, AHugeArgumentIsQuotedAsAnExcerpt)
{
    TempDir dir;
    const std::string big(1000000, '7');
    const DriverRun run = RunDriver(dir.path(), "advance " + big + "\n" + big + "\npref.set k int " + big + "\n");
    ASSERT_EQ(run.answers.size(), 3u);
    for (const nlohmann::json& a : run.answers) {
        EXPECT_EQ(a["ok"], false);
        // The failure messages are cut to 300 characters too, so that a failing run does not print
        // the million digits.
        EXPECT_LT(a.dump().size(), 300u) << a.dump().substr(0, 300);
        EXPECT_NE(a.value("error", "").find("(1000000 characters)"), std::string::npos) << a.dump().substr(0, 300);
    }
}

TEST(HostileInputDriver, BotRunsBeyondTheLimitAreRefused)
{
    TempDir dir;
    const DriverRun run = RunDriver(dir.path(), "", {"--bot", "perfect", "--bot-seconds", "36000000"});
    // Exit code 2 here differs from the 1 that a data dir in use or bad content gives in the tests
    // below.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("--bot-seconds must be from 0 to 2592000"), std::string::npos) << run.stderrText;
}

// A second game on a data dir in use says so and stops; the first one plays on unharmed.
TEST(HostileInputDriver, ASecondInstanceOnTheSameDataDirIsRefused)
{
    TempDir dir;
    const fs::path fifo = dir.path() / "in";
    // A named pipe as the script keeps the first game running for as long as the test holds the
    // writing end open, so the launches below overlap with it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Built by hand rather than with RunDriver, which would wait for the game to end. Its output
    // goes to first.out, apart from the script.txt and stderr.txt that the RunDriver calls write
    // in the same dir.
    const std::string first = std::string("'") + AS_TEST_BINARY + "' --headless --seed 1 --data-dir '" +
                              dir.path().string() + "' --script '" + fifo.string() + "' > '" +
                              (dir.path() / "first.out").string() + "' 2>/dev/null";
    FILE* running = popen(first.c_str(), "r");
    ASSERT_NE(running, nullptr);
    std::ofstream feed(fifo); // opens once the first game reads its script, after its launch
    // The flush hands the line over at once; otherwise it could sit in the stream's buffer until
    // the close.
    feed << "pref.set Day int 4\n" << std::flush;

    const DriverRun second = RunDriver(dir.path(), "state\n");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.answers.empty());
    EXPECT_NE(second.stderrText.find("the game is already running with the data dir"), std::string::npos)
        << second.stderrText;
    EXPECT_NE(second.stderrText.find("--allow-second-instance"), std::string::npos);

    // Still overlaps with the first game, so only the option can explain why this launch is
    // accepted.
    const DriverRun allowed = RunDriver(dir.path(), "state\n", {"--allow-second-instance"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.stderrText;

    // The quit is sent only after both other launches, and pclose then waits for the first game to
    // end, so its output is complete and its data dir is free for the last run.
    feed << "quit\n";
    feed.close();
    EXPECT_EQ(pclose(running), 0);
    EXPECT_NE(ReadAll(dir.path() / "first.out").find("\"value\":4"), std::string::npos);
    const DriverRun after = RunDriver(dir.path(), "prefs\n");
    ASSERT_EQ(after.exitCode, 0) << "the lock goes with the first game";
    // The Day written by the first game has outlived both the refused launch and the allowed one.
    EXPECT_EQ(after.answers.at(0)["prefs"]["Day"]["value"], 4);
}

// A number beyond double range in any file the game reads: the usual message naming file and
// place; content and tables stop the start, the data dir's ad settings fall back.
TEST(HostileInputDriver, NumbersBeyondRangeInReadFilesGiveTheUsualMessage)
{
    TempDir dir;
    const fs::path content = dir.path() / "content";
    // The cases edit a copy, so the source tree's content stays untouched.
    fs::copy(fs::path(AS_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const struct {
        const char* name;
        fs::path file;
        const char* from;
        const char* to;
        int exitCode;
        const char* message;
    } cases[] = {
        {"content", "data/game.json", "\"conveyorBeltSpeed\": 3", "\"conveyorBeltSpeed\": 1e400", 1,
         "game.json:2:24: invalid JSON: number overflow parsing '1e400'"},
        {"toolkit configuration", "resources/Quorvel/QuorvelAdConfig.json", "\"verbose\": true", "\"verbose\": -1e400",
         0, "QuorvelAdConfig.json:2:14: invalid JSON"},
        {"translation table", "resources/Translation/locales/en/en.json", "{", "{\"zz\": 1e999,", 1,
         "en.json:1:8: invalid JSON: number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = ReadAll(content / c.file);
        ReplaceInFile(content / c.file, c.from, c.to);
        // A new data dir for each case, so nothing stored by one launch reaches the next.
        TempDir data;
        const DriverRun run = RunDriver(data.path(), "state\n", {"--content", content.string()});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText.substr(0, 2000);
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText.substr(0, 2000);
        // Puts the original text back, so that each case runs with a single broken file and its
        // exit code comes from that file alone.
        std::ofstream(content / c.file, std::ios::binary | std::ios::trunc) << original;
    }
    TempDir data;
    // This file lies in the data dir, not in the content, so the launch uses the default content
    // and must still exit with 0. The number starts at column 17, right after the key, the colon
    // and a space.
    std::ofstream(data.path() / "ad-network.json") << "{\"loadLatency\": 1e400}";
    const DriverRun run = RunDriver(data.path(), "state\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.stderrText.find("ad-network.json:1:17: invalid JSON: number overflow"), std::string::npos)
        << run.stderrText.substr(0, 2000);
}
