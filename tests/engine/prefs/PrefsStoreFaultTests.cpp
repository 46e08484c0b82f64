// The store under a disk that refuses writes: a SQLite VFS over the default one injects the
// failures a full disk, an I/O error or a read-only medium produce; a second connection in
// the middle of a write transaction holds the lock.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
struct Faults {
    int writeError = SQLITE_OK;  // answered by every write and truncate
    bool readOnlyFile = false;   // the database file opens read-only
    bool readOnlyFolder = false; // no file can be created (the -wal and -shm companions)
};
Faults g_faults;
sqlite3_vfs* g_root = nullptr;

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return g_faults.writeError ? g_faults.writeError : Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    return g_faults.writeError ? g_faults.writeError : Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

const sqlite3_io_methods kMethods = {3,       Close,      Read,          Write,       Truncate,   Sync,   FileSize,
                                     Lock,    Unlock,     CheckReserved, FileControl, SectorSize, Device, ShmMap,
                                     ShmLock, ShmBarrier, ShmUnmap,      Fetch,       Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<FaultFile*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    if (g_faults.readOnlyFolder && name && (flags & SQLITE_OPEN_CREATE) && access(name, F_OK) != 0)
        return SQLITE_CANTOPEN;
    if (g_faults.readOnlyFile && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_root->xOpen(g_root, name, f->real, flags, outFlags);
    if (f->real->pMethods)
        f->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_faults.readOnlyFolder ? SQLITE_IOERR_DELETE : g_root->xDelete(g_root, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_root->xAccess(g_root, name, flags, out); }
int FullPath(sqlite3_vfs*, const char* name, int n, char* out) { return g_root->xFullPathname(g_root, name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_root->xRandomness(g_root, n, out); }
int Sleep(sqlite3_vfs*, int micro) { return g_root->xSleep(g_root, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_root->xCurrentTime(g_root, out); }
int LastError(sqlite3_vfs*, int n, char* out) { return g_root->xGetLastError(g_root, n, out); }
int CurrentTime64(sqlite3_vfs*, sqlite3_int64* out) { return g_root->xCurrentTimeInt64(g_root, out); }

sqlite3_vfs g_vfs;

class PrefsFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_faults = {};
        g_root = sqlite3_vfs_find(nullptr);
        ASSERT_NE(g_root, nullptr);
        g_vfs = {};
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_root->szOsFile;
        g_vfs.mxPathname = g_root->mxPathname;
        g_vfs.zName = "as-faulty";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPath;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = LastError;
        g_vfs.xCurrentTimeInt64 = CurrentTime64;
        ASSERT_EQ(sqlite3_vfs_register(&g_vfs, 1), SQLITE_OK);
    }
    void TearDown() override
    {
        g_faults = {};
        sqlite3_vfs_unregister(&g_vfs);
        sqlite3_vfs_register(g_root, 1);
    }

    // A store with progress in it, closed cleanly (no -wal left).
    void WriteSave()
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(m_file).ok);
        ASSERT_TRUE(store.SetInt("Day", 5));
        ASSERT_TRUE(store.SetFloat("PlayerMoney", 250.0f));
        ASSERT_TRUE(store.SetString("v", "1.0"));
    }
    // What a fresh store finds in the file (with every fault lifted).
    void ExpectOnFile(int day, bool hasMoney)
    {
        const Faults saved = g_faults;
        g_faults = {};
        PrefsStore store;
        const PrefsOpenResult opened = store.Open(m_file);
        EXPECT_TRUE(opened.ok) << opened.reason;
        EXPECT_FALSE(opened.recovered) << "an intact save is never moved aside";
        EXPECT_EQ(store.GetInt("Day"), day);
        EXPECT_EQ(store.HasKey("PlayerMoney"), hasMoney);
        EXPECT_EQ(store.GetString("v"), "1.0");
        g_faults = saved;
    }
    void ExpectNothingMovedAside()
    {
        for (const auto& entry : fs::directory_iterator(m_dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();
        EXPECT_GT(fs::file_size(m_file), 0u);
    }

    TempDir m_dir;
    fs::path m_file = m_dir.path() / "prefs.db";
};
} // namespace

// A store that was writing meets a disk that refuses: it keeps every value and every later
// change in memory, leaves the file alone, and writes the changes once the disk takes them.
TEST_F(PrefsFaultTest, WritesRefusedDuringPlayAreHeldAndWrittenLater)
{
    const struct {
        const char* name;
        Faults fault;
        bool lock;
        const char* reason;
    } cases[] = {
        {"full disk", {.writeError = SQLITE_FULL}, false, "disk is full"},
        {"I/O error", {.writeError = SQLITE_IOERR_WRITE}, false, "I/O error"},
        {"lock held elsewhere", {}, true, "locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir.path());
        fs::create_directories(m_dir.path());
        WriteSave();

        PrefsStore store;
        ASSERT_TRUE(store.Open(m_file).ok);
        ASSERT_TRUE(store.IsWritable());
        g_faults = c.fault;
        sqlite3* other = nullptr;
        if (c.lock) {
            ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        EXPECT_FALSE(store.SetInt("Day", 6)) << "the write did not reach the file";
        EXPECT_FALSE(store.DeleteKey("PlayerMoney"));
        EXPECT_EQ(store.Status(), PrefsStatus::Holding);
        EXPECT_FALSE(store.IsWritable());
        EXPECT_NE(store.StatusReason().find(c.reason), std::string::npos) << store.StatusReason();
        EXPECT_TRUE(store.IsPersistent());
        // Play goes on from memory.
        EXPECT_EQ(store.GetInt("Day"), 6);
        EXPECT_FALSE(store.HasKey("PlayerMoney"));
        EXPECT_EQ(store.GetString("v"), "1.0");
        EXPECT_EQ(store.Entries().size(), 2u);
        EXPECT_FALSE(store.RetryWrites()) << "the fault is still there";
        EXPECT_FALSE(store.Save());

        ExpectNothingMovedAside();
        ExpectOnFile(5, true);

        g_faults = {};
        if (other)
            sqlite3_close(other); // rolls its transaction back
        EXPECT_TRUE(store.RetryWrites());
        EXPECT_EQ(store.Status(), PrefsStatus::Saving);
        EXPECT_TRUE(store.StatusReason().empty());
        ExpectOnFile(6, false);
        EXPECT_TRUE(store.SetInt("Day", 7)) << "writes go straight to the file again";
        ExpectOnFile(7, false);
    }
}

// A save that opens onto a medium that cannot take writes is read, not thrown away.
TEST_F(PrefsFaultTest, UnwritableSaveIsReadAndKeptAtStart)
{
    const struct {
        const char* name;
        Faults fault;
        const char* reason;
    } cases[] = {
        {"read-only file", {.readOnlyFile = true}, "read-only"},
        {"read-only folder", {.readOnlyFolder = true}, "cannot be opened"},
        {"full disk", {.writeError = SQLITE_FULL}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir.path());
        fs::create_directories(m_dir.path());
        WriteSave();

        g_faults = c.fault;
        PrefsStore store;
        const PrefsOpenResult opened = store.Open(m_file);
        EXPECT_TRUE(opened.ok) << opened.reason;
        EXPECT_FALSE(opened.recovered);
        EXPECT_EQ(store.GetInt("Day"), 5);
        EXPECT_EQ(store.GetFloat("PlayerMoney"), 250.0f);
        // The version check of the game wipes nothing here: the save is the one it wrote.
        EXPECT_EQ(store.GetString("v"), "1.0");
        store.SetInt("Day", 6);
        EXPECT_NE(store.StatusReason().find(c.reason), std::string::npos) << store.StatusReason();
        EXPECT_EQ(store.GetInt("Day"), 6);
        ExpectNothingMovedAside();
        ExpectOnFile(5, true);

        g_faults = {};
        EXPECT_TRUE(store.Save()) << "Save retries the held writes";
        EXPECT_TRUE(store.IsWritable());
        ExpectOnFile(6, true);
    }
}

// A folder where the write-ahead log should be: the save is readable and stays in place.
TEST_F(PrefsFaultTest, FolderInPlaceOfTheLogKeepsTheSave)
{
    WriteSave();
    ASSERT_FALSE(fs::exists(m_file.string() + "-wal"));
    fs::create_directory(m_file.string() + "-wal");

    PrefsStore store;
    const PrefsOpenResult opened = store.Open(m_file);
    EXPECT_TRUE(opened.ok) << opened.reason;
    EXPECT_FALSE(opened.recovered);
    EXPECT_EQ(store.Status(), PrefsStatus::Holding);
    EXPECT_EQ(store.GetInt("Day"), 5);
    store.DeleteAll();
    store.SetString("v", "1.0");
    store.SetInt("Day", 1);
    ExpectNothingMovedAside();

    fs::remove(m_file.string() + "-wal");
    EXPECT_TRUE(store.RetryWrites());
    ExpectOnFile(1, false); // the wipe and the writes after it were replayed in order
}

// No file yet and nowhere to create one: the session holds its values and creates the file
// as soon as it can.
TEST_F(PrefsFaultTest, StoreThatCannotBeCreatedYetIsCreatedOnRetry)
{
    g_faults.readOnlyFolder = true;
    PrefsStore store;
    const PrefsOpenResult opened = store.Open(m_file);
    EXPECT_EQ(store.Status(), PrefsStatus::Holding);
    EXPECT_NE(opened.reason.find("cannot create"), std::string::npos) << opened.reason;
    store.SetString("v", "1.0");
    store.SetInt("Day", 2);
    EXPECT_FALSE(fs::exists(m_file));

    g_faults = {};
    EXPECT_TRUE(store.RetryWrites());
    ExpectOnFile(2, false);
}

// A start-up batch the disk refuses (its pages reach the file at the commit): its writes
// are replayed one by one and held, and reach the file once the disk takes them.
TEST_F(PrefsFaultTest, StartupBatchTheDiskRefusesIsHeldAndWrittenLater)
{
    PrefsStore store(m_file);
    store.BeginStartupBatch();
    ASSERT_TRUE(store.InStartupBatch());
    store.SetString("v", "1.0");
    store.SetFloat("PlayerMoney", 250.0f);
    store.SetInt("Day", 4);
    store.DeleteAll();
    store.SetString("v", "1.0");
    store.SetFloat("PlayerMoney", 250.0f);
    store.SetInt("Day", 5);
    g_faults.writeError = SQLITE_FULL;
    EXPECT_FALSE(store.EndStartupBatch());
    EXPECT_FALSE(store.InStartupBatch());
    EXPECT_EQ(store.Status(), PrefsStatus::Holding);
    EXPECT_EQ(store.GetInt("Day"), 5);
    EXPECT_EQ(store.GetFloat("PlayerMoney"), 250.0f);
    EXPECT_EQ(store.GetString("v"), "1.0");

    g_faults = {};
    EXPECT_TRUE(store.RetryWrites());
    ExpectOnFile(5, true);
}
