// Replays: a recorded run (bot or driver) played back reaches the same state frame for
// frame; a changed input, other content or another version is caught.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DriverSupport.h"
#include "engine/platform/BackButton.h"
#include "frontends/headless/Replay.h"
#include "game/scene/GameApp.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Records runs, plays them back and compares where they end. A replay file holds one JSON object
// per line: a header first, then inputs with their frame in `f` and kind in `k`, and an end line
// last. ReadLines and WriteLines let a test alter a recording before it is played. The fixture's
// tests share one bot recording, while the last two tests record a driver session and an app
// stepped inside the test itself.
std::vector<json> ReadLines(const fs::path& file)
{
    std::vector<json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(json::parse(line));
    return lines;
}

// dump() without an indent puts no line breaks in an object, so ReadLines gets back one object per
// line.
void WriteLines(const fs::path& file, const std::vector<json>& lines)
{
    std::ofstream out(file);
    for (const json& j : lines)
        out << j.dump() << '\n';
}

// Reads the save by starting another headless run on the directory, so call it only once the run
// that wrote there has ended. Without an answer the result is a null value.
json Prefs(const fs::path& dataDir)
{
    const DriverRun run = RunDriver(dataDir, "prefs\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    return run.answers.empty() ? json() : run.answers[0]["prefs"];
}

// A bot day recorded once, shared by the tests of this file.
class ReplayOfABotDay : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The exit code is not checked here, so each
    // test asserts it before using the recording. Tests must leave s_file as it is and write
    // altered copies to their own directory.
    static void SetUpTestSuite()
    {
        s_dir = new TempDir();
        s_file = s_dir->path() / "day.replay";
        const fs::path data = s_dir->path() / "recorded";
        s_bot = RunGame({"--headless", "--data-dir", data.string(), "--seed", "9", "--bot", "perfect", "--bot-seconds",
                         "120", "--record", s_file.string()},
                        s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // A pointer, so that the directory is made and released with the suite and not at program
    // start and exit.
    static TempDir* s_dir;
    static fs::path s_file;
    static DriverRun s_bot;
};
TempDir* ReplayOfABotDay::s_dir = nullptr;
fs::path ReplayOfABotDay::s_file;
DriverRun ReplayOfABotDay::s_bot;

TEST_F(ReplayOfABotDay, ReachesTheRecordedStateAndSave)
{
    ASSERT_EQ(s_bot.exitCode, 0) << s_bot.stderrText;
    const json& summary = s_bot.answers.at(0);
    // At least two levels must have been played, or equal end states would prove little.
    ASSERT_GE(summary["levelsPlayed"].get<int>(), 2) << summary.dump();

    TempDir work;
    const fs::path data = work.path() / "replayed";
    const DriverRun replay =
        RunGame({"--headless", "--replay", s_file.string(), "--data-dir", data.string()}, work.path());
    ASSERT_EQ(replay.exitCode, 0) << replay.stderrText;
    const json& result = replay.answers.at(0);
    EXPECT_TRUE(result["ok"].get<bool>()) << result.dump();
    EXPECT_EQ(result["money"], summary["money"]);
    EXPECT_EQ(result["day"], summary["day"]);
    EXPECT_EQ(result["state"], summary["state"]);
    // 120 s at 60 frames a second are 7200 frames, and the count expected here is one less, 7199.
    EXPECT_EQ(result["frames"].get<int>(), 120 * 60 - 1);
    // Compares the whole save, beyond the three summary values above.
    EXPECT_EQ(Prefs(data), Prefs(s_dir->path() / "recorded"));
}

TEST_F(ReplayOfABotDay, AnInputMovedByOneFrameIsCaught)
{
    ASSERT_EQ(s_bot.exitCode, 0) << s_bot.stderrText;
    std::vector<json> lines = ReadLines(s_file);
    int moved = -1;
    // Only the first answer press is moved: one at frame 500 would become 501, and the error must
    // then name frame 501. The contains() check matters because operator[] on a non-const json
    // would add a null `k` to lines that have none, and these lines are written back.
    for (json& j : lines)
        if (j.contains("k") && j["k"] == "press") {
            moved = j["f"].get<int>() + 1;
            j["f"] = moved;
            break;
        }
    ASSERT_GT(moved, 0) << "the recorded day has no answer press";
    TempDir work;
    const fs::path changed = work.path() / "changed.replay";
    WriteLines(changed, lines);
    const DriverRun replay = RunGame({"--headless", "--replay", changed.string()}, work.path());
    EXPECT_EQ(replay.exitCode, 1);
    const json& result = replay.answers.at(0);
    EXPECT_FALSE(result["ok"].get<bool>());
    EXPECT_NE(result["error"].get<std::string>().find("frame " + std::to_string(moved)), std::string::npos)
        << result.dump();
}

TEST_F(ReplayOfABotDay, RefusesWhatItCannotReplay)
{
    ASSERT_EQ(s_bot.exitCode, 0) << s_bot.stderrText;
    const std::vector<json> original = ReadLines(s_file);
    struct Case {
        const char* name;
        std::function<void(std::vector<json>&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"another version", [](std::vector<json>& l) { l[0]["version"] = "0.9.0"; }, "recorded by version \"0.9.0\""},
        {"other content", [](std::vector<json>& l) { l[0]["contentDigest"] = "0123456789abcdef"; },
         "recorded with other content"},
        {"cut short", [](std::vector<json>& l) { l.pop_back(); }, "has no end line"},
        {"not a replay", [](std::vector<json>& l) { l[0].erase("replay"); }, "not a replay file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        // A fresh copy for each case, so the changes do not add up.
        std::vector<json> lines = original;
        c.change(lines);
        const fs::path file = work.path() / "bad.replay";
        WriteLines(file, lines);
        const DriverRun replay = RunGame({"--headless", "--replay", file.string()}, work.path());
        EXPECT_EQ(replay.exitCode, 1);
        ASSERT_FALSE(replay.answers.empty());
        EXPECT_NE(replay.answers[0].value("error", std::string()).find(c.message), std::string::npos)
            << replay.answers[0].dump();
    }

    // A data dir that holds a save is never written over.
    TempDir work;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the game starts.
    std::ofstream(work.path() / "prefs.db") << "a save";
    const DriverRun replay =
        RunGame({"--headless", "--replay", s_file.string(), "--data-dir", work.path().string()}, work.path());
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_NE(replay.answers.at(0).value("error", std::string()).find("is not empty"), std::string::npos);
    std::ifstream kept(work.path() / "prefs.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a save");
}
} // namespace

TEST(ReplayOfADriverSession, CommandsAndTheStartingSaveReplayToTheSameState)
{
    TempDir work;
    const fs::path data = work.path() / "recorded";
    fs::create_directories(data);
    // A save from an earlier day and a settings file: both belong to the run.
    RunDriver(data, "pref.set Day int 3\npref.set PlayerMoney float 250.5\nquit\n");
    std::ofstream(data / "ad-network.json") << R"({"loadLatency": 0.25})";
    const fs::path file = work.path() / "session.replay";
    const DriverRun recorded = RunDriver(data,
                                         "advance 4\n"
                                         "tap MainMenuView/SafeArea/PlayButton\n"
                                         "advance 3\n"
                                         "ad next fail\n"
                                         "advance 2\n"
                                         "state\n"
                                         "quit\n",
                                         {"--record", file.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.stderrText;
    // Answers count from 0, so the sixth command, `state`, is answer 5.
    const json& state = recorded.answers.at(5);
    ASSERT_TRUE(state["ok"].get<bool>()) << state.dump();

    // No data directory is passed, so day 3 and the 250.5 coins checked below have to come from
    // the recording.
    const DriverRun replay = RunGame({"--headless", "--replay", file.string()}, work.path());
    ASSERT_EQ(replay.exitCode, 0) << replay.stderrText;
    const json& result = replay.answers.at(0);
    EXPECT_TRUE(result["ok"].get<bool>()) << result.dump();
    // The advances of 4, 3 and 2 s make 9 s, or 540 frames; the other commands add none.
    EXPECT_EQ(result["frames"], 9 * 60);
    EXPECT_EQ(result["state"], state["state"]);
    EXPECT_EQ(result["money"], state["money"]);
    EXPECT_EQ(result["day"], 3) << "the run starts from the recorded save";
    EXPECT_EQ(result["money"], 250.5);
}

// The window's in-memory run (its save-replay key) is a replay like a recorded file.
TEST(ReplayKeptInMemory, SavesARunThatReplaysToTheSameState)
{
    TempDir work;
    std::string error;
    LaunchOptions options;
    options.dataDir = work.path() / "played";
    options.seed = 21;
    // Declared before the app, so it is destroyed after the app that observes through it.
    Replay::Recorder recorder({}, 100'000);
    GameApp app(options);
    // Attached before Launch, so the recorder is in place from the start of the run.
    app.SetObserver(&recorder);
    ASSERT_TRUE(app.Launch(error)) << error;
    // The second argument alternates between half a step and one and a half, yet each call counts
    // as one frame in the total below.
    for (int i = 0; i < 600; ++i)
        app.Step(GameApp::kFixedStep, GameApp::kFixedStep * (i % 2 ? 1.5f : 0.5f)); // a window's uneven clock
    BackButton::Press();                                                            // as the window's Escape key
    // The press and its record are separate calls, made between the same two steps so that both
    // belong to the same point of the run.
    Replay::Record(Replay::kBack);
    // Another 60 frames let the press take effect before the run is saved.
    for (int i = 0; i < 60; ++i)
        app.Step(GameApp::kFixedStep);
    const fs::path file = work.path() / "kept.replay";
    ASSERT_TRUE(recorder.Save(file, error)) << error;
    app.SetObserver(nullptr);
    app.Shutdown();

    std::ostringstream out;
    // Plays into a directory of its own, apart from the played save, and writes the result to
    // `out` for parsing.
    EXPECT_EQ(Replay::Player::RunHeadless(file, work.path() / "replayed", {}, out), 0) << out.str();
    const json result = json::parse(out.str());
    EXPECT_TRUE(result["ok"].get<bool>()) << result.dump();
    // 600 frames before the press and 60 after it.
    EXPECT_EQ(result["frames"], 660);
}
