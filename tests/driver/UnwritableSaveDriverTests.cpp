// A data dir the game cannot write: a save that can be read is played (from memory), the
// player is told once on screen that progress will not be kept and why, the first `log`
// shows the launch's lines, and nothing on disk is changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "driver/DriverSupport.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the game on `script` with `dataDir`, as an unprivileged user when this test runs as
// root (root writes anywhere, so a read-only folder would not stop it).
DriverRun RunUnprivileged(const fs::path& dataDir, const fs::path& workDir, const std::string& script)
{
    const fs::path scriptFile = workDir / "script.txt";
    const fs::path errFile = workDir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    std::string cmd;
    if (geteuid() == 0)
        cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    cmd += std::string("'") + AS_TEST_BINARY + "' --headless --data-dir '" + dataDir.string() +
           "' --seed 1 --script '" + scriptFile.string() + "' 2>'" + errFile.string() + "'";
    return RunShellCommand(cmd, errFile);
}

bool AnyLine(const json& log, const std::string& fragment)
{
    for (const json& l : log["lines"])
        if (l["text"].get<std::string>().find(fragment) != std::string::npos)
            return true;
    return false;
}

std::string Notice(const json& texts)
{
    for (const json& t : texts["texts"])
        if (t["path"].get<std::string>().rfind("MessageView/", 0) == 0)
            return t["text"];
    return {};
}
// Why the unprivileged user cannot run the game from this tree (a checkout inside a folder only
// root may enter, as `mktemp -d` makes), or empty.
std::string CannotRunUnprivileged()
{
    if (geteuid() != 0)
        return {};
    if (system("setpriv --version >/dev/null 2>&1") != 0)
        return "running as root without setpriv: a read-only folder cannot be made";
    const std::string probe = std::string("setpriv --reuid=65534 --regid=65534 --clear-groups test -x '") +
                              AS_TEST_BINARY + "' -a -r '" + AS_CONTENT_DIR + "/data/game.json'";
    if (system(probe.c_str()) != 0)
        return "the unprivileged user cannot reach the game or its content in this tree";
    return {};
}
} // namespace

TEST(UnwritableSaveDriver, AReadOnlySaveIsPlayedAndThePlayerIsToldItWillNotBeKept)
{
    if (const std::string why = CannotRunUnprivileged(); !why.empty())
        GTEST_SKIP() << why;
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const DriverRun made = RunDriver(data, "advance 1\npref.set Day int 2\npref.set PlayerMoney float 70\nquit\n");
    ASSERT_EQ(made.exitCode, 0) << made.stderrText;
    fs::remove(data / "script.txt");
    fs::remove(data / "stderr.txt");
    const std::string saved = ReadAll(data / "prefs.db");
    const auto entries = std::distance(fs::directory_iterator(data), fs::directory_iterator());
    for (const auto& e : fs::directory_iterator(data))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const DriverRun run = RunUnprivileged(data, dir.path(), "log\nadvance 3\nstate\ntexts\nadvance 10\ntexts\n");
    fs::permissions(data, fs::perms::owner_all);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 6u);
    EXPECT_TRUE(AnyLine(run.answers[0], "[Prefs]")) << "the first log shows the launch's lines: " << run.answers[0];
    const json& state = run.answers[2];
    EXPECT_EQ(state["day"], 2) << "the save was read";
    EXPECT_EQ(state["money"], 70.0);
    EXPECT_EQ(state["state"], "MENU") << "no tutorial";
    const std::string notice = Notice(run.answers[3]);
    EXPECT_NE(notice.find("will not be kept"), std::string::npos) << run.answers[3];
    EXPECT_NE(notice.find("read-only"), std::string::npos) << "and why: " << notice;
    EXPECT_EQ(Notice(run.answers[5]), "") << "said once, then gone";
    EXPECT_EQ(ReadAll(data / "prefs.db"), saved) << "the save is left as it is";
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), entries);
}

TEST(UnwritableSaveDriver, ADataDirThatIsAFilePlaysFromMemoryAndSaysWhy)
{
    if (const std::string why = CannotRunUnprivileged(); !why.empty())
        GTEST_SKIP() << why;
    TempDir dir;
    const fs::path file = dir.path() / "not-a-folder";
    std::ofstream(file) << "keep me";
    const DriverRun run = RunUnprivileged(file, dir.path(), "log\nadvance 3\nstate\ntexts\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 4u);
    EXPECT_TRUE(AnyLine(run.answers[0], "cannot create the folder")) << run.answers[0];
    EXPECT_EQ(run.answers[2]["day"], 1);
    const std::string notice = Notice(run.answers[3]);
    EXPECT_NE(notice.find("will not be kept"), std::string::npos) << run.answers[3];
    EXPECT_NE(notice.find("cannot create the folder"), std::string::npos) << notice;
    EXPECT_EQ(ReadAll(file), "keep me");
}
