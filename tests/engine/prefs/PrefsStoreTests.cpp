#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { m_cursor = Log::TotalWritten(); }
    // Lines logged by this test at `level` that contain `fragment`.
    int Logged(LogLevel level, std::string_view fragment)
    {
        int n = 0;
        std::size_t cursor = m_cursor;
        for (const LogLine& line : Log::TakeSince(cursor))
            n += line.level == level && line.text.find(fragment) != std::string::npos;
        return n;
    }
    TempDir m_dir;
    fs::path m_file = m_dir.path() / "nested" / "prefs.db";
    std::size_t m_cursor = 0;
};
} // namespace

// The child returns from its writes and is killed at once: no destructor, no close, no
// checkpoint. Everything it wrote must be read back by a fresh store.
TEST_F(PrefsStoreTest, WritesSurviveSigkillRightAfterTheCall)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefsStore store;
        if (!store.Open(m_file))
            _exit(3);
        store.SetInt("Day", 1);
        store.SetString("gone", "soon");
        store.SetInt("Day", 7);
        store.SetFloat("Money", 12.5f);
        store.SetString("Name", "Agent \xC3\xA9");
        store.DeleteKey("gone");
        kill(getpid(), SIGKILL);
        _exit(4); // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(fs::exists(m_file.string() + "-wal")) << "the commits should still sit in the WAL";

    PrefsStore store;
    const PrefsOpenResult opened = store.Open(m_file);
    ASSERT_TRUE(opened.ok) << opened.reason;
    EXPECT_FALSE(opened.recovered);
    EXPECT_EQ(store.GetInt("Day", 0), 7);
    EXPECT_EQ(store.GetFloat("Money", 0.0f), 12.5f);
    EXPECT_EQ(store.GetString("Name"), "Agent \xC3\xA9");
    EXPECT_FALSE(store.HasKey("gone"));

    // Save folds the WAL into the database file.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(fs::file_size(m_file.string() + "-wal"), 0u);
}

// A launch that only rewrites what is stored writes nothing, so its Save has nothing to sync:
// the log stays empty until a value really changes.
TEST_F(PrefsStoreTest, RewritingTheStoredValueWritesNothing)
{
    PrefsStore store;
    ASSERT_TRUE(store.Open(m_file));
    store.SetInt("Day", 7);
    store.SetFloat("Volume", 0.0f);
    store.SetString("Name", "Agent");
    ASSERT_TRUE(store.Save());
    const std::string wal = m_file.string() + "-wal";
    ASSERT_EQ(fs::file_size(wal), 0u);

    store.SetInt("Day", 7);
    store.SetFloat("Volume", 0.0f);
    store.SetString("Name", "Agent");
    store.DeleteKey("never-set");
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_TRUE(store.Save());

    store.SetFloat("Volume", -0.0f); // another value, though it compares equal
    EXPECT_GT(fs::file_size(wal), 0u);
    EXPECT_TRUE(std::signbit(store.GetFloat("Volume", 1.0f)));
    store.SetString("Day", "7"); // the same text under another type
    EXPECT_EQ(store.TypeOf("Day"), PrefType::String);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(fs::file_size(wal), 0u);
}

TEST_F(PrefsStoreTest, BadFileIsMovedAsideIntactAndAFreshStoreStarts)
{
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
    // A valid database whose pages after the header were overwritten.
    std::string damaged;
    {
        TempDir other;
        const fs::path good = other.path() / "good.db";
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(good));
            for (int i = 0; i < 200; ++i)
                store.SetString("key" + std::to_string(i), std::string(100, 'x'));
            store.Save();
        }
        damaged = ReadBytes(good);
        ASSERT_GT(damaged.size(), 8192u);
        for (std::size_t i = 4096 + 16; i < damaged.size(); i += 7)
            damaged[i] = static_cast<char>(0xA5);
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", garbage},
        {"short text", "not a database"},
        {"damaged pages", damaged},
        // Found by fuzzing: passes the quick check, but a key written to it could no longer be
        // read back.
        {"rows out of key order",
         ReadBytes(fs::path(AS_SOURCE_DIR) / "tests/engine/prefs/data/rows-out-of-key-order.db")},
    };
    fs::create_directories(m_file.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_file, c.bytes);
        const std::size_t errorsBefore = static_cast<std::size_t>(Logged(LogLevel::Error, "moved it aside"));

        PrefsStore store;
        const PrefsOpenResult opened = store.Open(m_file);
        ASSERT_TRUE(opened.ok) << opened.reason;
        EXPECT_TRUE(opened.recovered);
        EXPECT_TRUE(store.IsPersistent());
        ASSERT_FALSE(opened.movedAside.empty());
        EXPECT_EQ(opened.movedAside.parent_path(), m_file.parent_path());
        EXPECT_NE(opened.movedAside.filename().string().find("prefs.db.broken-"), std::string::npos);
        EXPECT_EQ(ReadBytes(opened.movedAside), c.bytes) << "the bad file is kept byte for byte";
        EXPECT_EQ(static_cast<std::size_t>(Logged(LogLevel::Error, "moved it aside")), errorsBefore + 1);

        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(store.SetInt("Day", 3));
        PrefsStore again;
        ASSERT_TRUE(again.Open(m_file).ok);
        EXPECT_EQ(again.GetInt("Day", 0), 3);
    }
    // Recoveries within the same second never reuse a name.
    int moved = 0;
    for (const auto& entry : fs::directory_iterator(m_file.parent_path()))
        moved += entry.path().filename().string().starts_with("prefs.db.broken-") &&
                 !entry.path().filename().string().ends_with("-wal") &&
                 !entry.path().filename().string().ends_with("-shm");
    EXPECT_EQ(moved, 4);
}

TEST_F(PrefsStoreTest, StoreThatCannotBeCreatedRunsInMemoryAndSaysWhy)
{
    WriteBytes(m_dir.path() / "blocker", "a file where a folder should be");
    PrefsStore store;
    const PrefsOpenResult opened = store.Open(m_dir.path() / "blocker" / "prefs.db");
    EXPECT_FALSE(opened.ok);
    EXPECT_FALSE(opened.reason.empty());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.IsWritable());
    EXPECT_NE(store.StatusReason().find("blocker"), std::string::npos) << store.StatusReason();
    EXPECT_EQ(Logged(LogLevel::Error, "kept in memory"), 1);
    EXPECT_EQ(store.Status(), PrefsStatus::MemoryOnly);
    EXPECT_EQ(store.StatusReason(), opened.reason);
    EXPECT_FALSE(store.SetInt("Day", 2)) << "the value does not reach a file";
    EXPECT_EQ(store.GetInt("Day", 0), 2);
    EXPECT_FALSE(store.RetryWrites());
    EXPECT_EQ(ReadBytes(m_dir.path() / "blocker"), "a file where a folder should be");
}

// A save in a folder this process may not write (checked in a child that, under root,
// drops to an unprivileged user, since root writes anywhere): its values are read, the
// store says it is not writable, and the file is left exactly as it was.
TEST_F(PrefsStoreTest, ASaveThatCannotBeWrittenIsReadAndLeftAsItIs)
{
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(m_file));
        store.SetInt("Day", 4);
        store.SetString("Name", "officer");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadBytes(m_file);
    const auto entriesBefore = std::distance(fs::directory_iterator(m_file.parent_path()), fs::directory_iterator());
    fs::permissions(m_dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(m_file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        PrefsStore store;
        const PrefsOpenResult opened = store.Open(m_file);
        int failures = 0;
        failures += opened.recovered ? 1 : 0;
        failures += store.IsWritable() ? 2 : 0;
        failures += store.StatusReason().empty() ? 4 : 0;
        failures += store.GetInt("Day", 0) != 4 ? 8 : 0;
        failures += store.GetString("Name") != "officer" ? 16 : 0;
        store.SetInt("Day", 5);                           // false: held in memory, not in the file
        failures += store.GetInt("Day", 0) != 5 ? 32 : 0; // played from memory
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(m_file.parent_path(), fs::perms::owner_all);
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failure bits: 1 moved aside, 2 writable, 4 no reason, 8/16 not read, "
                                         "32 no memory writes, 10 no unprivileged user";
    EXPECT_EQ(ReadBytes(m_file), before) << "the save is left as it is";
    EXPECT_EQ(std::distance(fs::directory_iterator(m_file.parent_path()), fs::directory_iterator()), entriesBefore);
}

TEST_F(PrefsStoreTest, PathLongerThanSQLiteAcceptsSaysSo)
{
    fs::path deep = m_dir.path();
    for (int i = 0; i < 12; ++i)
        deep /= std::string(50, 'd');
    PrefsStore store;
    const PrefsOpenResult opened = store.Open(deep / "prefs.db");
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(store.Status(), PrefsStatus::MemoryOnly);
    EXPECT_NE(opened.reason.find("characters long; SQLite accepts at most"), std::string::npos) << opened.reason;
}

TEST_F(PrefsStoreTest, TypesDefaultsAndListing)
{
    PrefsStore store;
    ASSERT_TRUE(store.Open(m_file));

    // Missing keys answer the default and are not created by reading.
    EXPECT_EQ(store.GetInt("missing", -4), -4);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_FALSE(store.TypeOf("missing"));

    ASSERT_TRUE(store.SetInt("i", -2147483647 - 1));
    ASSERT_TRUE(store.SetFloat("f", 0.1f));
    ASSERT_TRUE(store.SetString("s", std::string("a\0b", 3)));
    ASSERT_TRUE(store.SetString("", "empty key"));

    // A key read with another type answers the default.
    EXPECT_EQ(store.GetInt("i"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("f"), 0.1f) << "floats round-trip exactly";
    EXPECT_EQ(store.GetInt("f", 5), 5);
    EXPECT_EQ(store.GetString("s"), std::string("a\0b", 3));
    EXPECT_EQ(store.GetInt("s", 6), 6);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.TypeOf("f"), PrefType::Float);

    // Writing another type replaces the value and its type.
    ASSERT_TRUE(store.SetString("i", "now text"));
    EXPECT_EQ(store.TypeOf("i"), PrefType::String);
    EXPECT_EQ(store.GetInt("i", 1), 1);

    // NaN cannot be stored faithfully: refused, the old value stays.
    EXPECT_FALSE(store.SetFloat("f", std::nanf("")));
    EXPECT_EQ(Logged(LogLevel::Error, "NaN"), 1);
    EXPECT_EQ(store.GetFloat("f"), 0.1f);

    const std::vector<PrefEntry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "");
    EXPECT_EQ(entries[1].key, "f");
    EXPECT_EQ(entries[1].type, PrefType::Float);
    EXPECT_EQ(entries[1].ValueText(), "0.1");
    EXPECT_EQ(entries[2].key, "i");
    EXPECT_EQ(std::string(PrefTypeName(entries[2].type)), "string");
    EXPECT_EQ(entries[3].key, "s");

    // Keys are data, never SQL.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(store.SetInt(hostile, 1));
    EXPECT_EQ(store.GetInt(hostile), 1);
    EXPECT_EQ(store.Entries().size(), 5u);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllPersist)
{
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(m_file));
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "3");
        EXPECT_TRUE(store.DeleteKey("b"));
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
    }
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(m_file));
        EXPECT_EQ(store.Entries().size(), 2u);
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("after", 1); // the store stays usable after a wipe
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(m_file));
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].key, "after");
}

TEST_F(PrefsStoreTest, PlayerPrefsUsesTheInstalledStoreOrTheMemoryFallback)
{
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::UsesFallbackStore());
    PlayerPrefs::SetInt("Day", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Day", 1), 4);
    EXPECT_EQ(PlayerPrefs::GetString("Day", "x"), "x");

    PrefsStore file;
    ASSERT_TRUE(file.Open(m_file));
    PlayerPrefs::SetStore(&file);
    EXPECT_FALSE(PlayerPrefs::HasKey("Day"));
    PlayerPrefs::SetString("v", "1.0");
    PlayerPrefs::SetFloat("Money", 3.5f);
    PlayerPrefs::DeleteKey("Money");
    PlayerPrefs::Save();
    EXPECT_EQ(file.GetString("v"), "1.0");
    EXPECT_FALSE(file.HasKey("Money"));

    PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("Day", 1), 4) << "the fallback keeps its values";
    PlayerPrefs::DeleteAll();
}

// A new file's own defaults (its start-up batch) are written without syncs: the next launch
// writes them again. Any other write, and every write to a file that had values, is synced.
TEST_F(PrefsStoreTest, OnlyANewFilesStartupBatchGoesUnsynced)
{
    {
        PrefsStore store(m_file);
        store.BeginStartupBatch();
        store.SetInt("Day", 1);
        EXPECT_FALSE(store.SyncsWrites());
        store.EndStartupBatch();
        EXPECT_FALSE(store.SyncsWrites()) << "a committed batch of defaults is not synced either";
        store.SetInt("Day", 1);
        EXPECT_FALSE(store.SyncsWrites()) << "rewriting a default writes nothing";
        store.SetInt("Coins", 5);
        EXPECT_TRUE(store.SyncsWrites()) << "a write of the game's own turns syncing on";
        EXPECT_TRUE(store.Save());
    }
    {
        PrefsStore store(m_file);
        store.BeginStartupBatch();
        EXPECT_TRUE(store.SyncsWrites()) << "a file that had values syncs from the start";
        EXPECT_EQ(store.GetInt("Coins"), 5);
    }
    fs::remove_all(m_file.parent_path());
    PrefsStore store(m_file);
    store.SetInt("Coins", 6);
    EXPECT_TRUE(store.SyncsWrites()) << "a new file's first write outside a batch is synced";
    EXPECT_EQ(Logged(LogLevel::Error, "[Prefs]"), 0);
}

// The first launch's defaults go into one transaction. A child killed inside the batch
// leaves the new file without any of them, one killed after its end leaves all of them; a
// store that already had values commits each write at once, batch or not.
TEST_F(PrefsStoreTest, StartupBatchOnANewFileIsAllOrNothing)
{
    const auto runChild = [&](bool endBatch, bool fileExists) {
        const pid_t child = fork();
        if (child == 0) {
            PrefsStore store(m_file);
            store.BeginStartupBatch();
            if (store.InStartupBatch() == fileExists)
                _exit(3); // batches only a new file
            store.SetInt("Day", 1);
            store.SetString("Name", "Agent");
            store.SetInt("Day", 2);
            store.DeleteKey("Name");
            store.SetFloat("Volume", 0.5f);
            if (store.GetInt("Day") != 2 || store.HasKey("Name") || store.GetFloat("Volume") != 0.5f ||
                store.GetString("Day", "none") != "none" || store.TypeOf("Volume") != PrefType::Float)
                _exit(4); // the batch reads its own writes, with their types
            store.DeleteAll();
            if (store.HasKey("Day"))
                _exit(7);
            store.SetInt("Day", 2);
            store.SetFloat("Volume", 0.5f);
            if (endBatch && (!store.EndStartupBatch() || store.InStartupBatch()))
                _exit(5);
            kill(getpid(), SIGKILL);
            _exit(6); // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    };

    runChild(false, false);
    {
        PrefsStore store(m_file);
        EXPECT_TRUE(store.Entries().empty()) << "a crash inside the batch leaves the new file as it was";
    }
    fs::remove_all(m_file.parent_path());
    runChild(true, false);
    {
        PrefsStore store(m_file);
        EXPECT_EQ(store.GetInt("Day"), 2);
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
        store.SetInt("Day", 9);
        store.SetString("Name", "Kept");
    }
    runChild(false, true);
    PrefsStore store(m_file);
    EXPECT_EQ(store.GetInt("Day"), 2) << "without a batch every write is committed at once";
    EXPECT_FALSE(store.HasKey("Name"));
    EXPECT_EQ(Logged(LogLevel::Error, "[Prefs]"), 0);
}
