#pragma once
// The persistent key/value preference store: typed values (int, float, string) under
// string keys, one SQLite row per key.
//
// Durability: the database runs in WAL mode with synchronous=NORMAL and every Set/Delete
// is its own transaction (except inside the start-up batch of a new file, below). A call
// that returned has handed its commit to the kernel, so the value survives the process
// being killed (SIGKILL, crash) right after it. It is not yet
// safe against power loss or a kernel crash; `Save()` checkpoints the WAL into the main
// file with an fsync and gives that guarantee for everything written before it. FULL
// synchronous would fsync every write (milliseconds per write on phones' flash) for a
// guarantee a preference store does not need between explicit saves.
//
// Bad files: only a file that SQLite reports as no database or as malformed (or that fails
// its integrity check) is moved aside (renamed with a timestamp, its -wal/-shm companions
// with it), an error is logged and a fresh store starts at the same path; nothing is
// deleted or overwritten.
//
// A file that is fine but cannot take writes (full disk, read-only file or folder, I/O
// error, a lock held elsewhere) is never treated as bad. Its values are read (read-only if
// need be) into memory, the game plays on from there, and every change is remembered and
// written to the file by a later retry (at most every few seconds on the next write, and
// on Save()); Status() tells which of these states the store is in and why. A file that
// cannot be read at all is left untouched and the session runs in memory.
//
// Reading a key stored with another type answers the caller's default, as the engine's
// preference store does. All SQL uses prepared statements with bound parameters.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PrefType { Int, Float, String };

// "int", "float", "string": the names stored in the database and shown by the driver.
const char* PrefTypeName(PrefType type);
std::optional<PrefType> PrefTypeFromName(std::string_view name);

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    // The value as text: integers in decimal, floats in their shortest round-trip form,
    // strings as stored.
    std::string ValueText() const;
};

// Where the store's values go.
enum class PrefsStatus {
    Saving,     // every write reaches the file (or the store is in memory by choice)
    Holding,    // the file refuses writes: values live in memory, changes wait for a retry
    MemoryOnly, // no usable file behind the store this session: changes are not saved
};
// "saving", "holding", "memory only"
const char* PrefsStatusName(PrefsStatus status);

// What Open found. `ok` is true when the store is backed by the file (writing to it, or
// holding changes for it); `recovered` tells that a bad file was moved aside to
// `movedAside` first. `reason` explains any trouble.
struct PrefsOpenResult {
    bool ok = false;
    bool recovered = false;
    std::string reason;
    std::filesystem::path movedAside;
    explicit operator bool() const { return ok; }
};

class PrefsStore {
public:
    // A new store is usable at once and keeps its values in memory until Open is called.
    PrefsStore();
    // Opens `path` at once (see Open; trouble is logged and the store works in memory).
    explicit PrefsStore(const std::filesystem::path& path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // <persistent data path>/prefs.db (see Application::persistentDataPath).
    static std::filesystem::path DefaultPath();
    static constexpr const char* kFileName = "prefs.db";

    // Opens (creating folders and file as needed) the database at `path`, closing the
    // current one. On failure the store keeps working in memory; see the header comment.
    PrefsOpenResult Open(const std::filesystem::path& path);
    // Drops the file (if any) and starts an empty in-memory store.
    void OpenInMemory();
    // True when the store belongs to a file (even while the file refuses writes).
    bool IsPersistent() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }

    // Whether writes currently reach the file, and why not: a short sentence such as
    // "the disk is full (database or disk is full)", empty while Saving. A front end shows
    // it once when IsWritable() turns false.
    PrefsStatus Status() const { return m_status; }
    bool IsWritable() const { return m_status == PrefsStatus::Saving; }
    const std::string& StatusReason() const { return m_statusReason; }
    // Writes the changes held in memory to the file now. True when the store is Saving
    // afterwards (also when nothing was held); false while the file still refuses them or
    // when the session runs without a file.
    bool RetryWrites();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each write is committed before the call returns. False when it did not reach the
    // file: the value is then held in memory (read back at once) and written by a later
    // retry, see Status(). NaN floats are refused (false, the old value stays).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    std::optional<PrefEntry> Entry(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key with its type and value, ordered by key.
    std::vector<PrefEntry> Entries() const;

    // Retries held writes, then checkpoints the WAL into the database file (fsynced, unless
    // the file holds only its first launch's start-up batch, which the next launch writes
    // again). False when either failed. Commits an open start-up batch first.
    bool Save();

    // The first launch on a new file writes a hundred default values: between these two
    // calls, the writes to a store that Open has just created go into one transaction
    // instead of one each. A crash before EndStartupBatch leaves the file as empty as it
    // was (the next launch writes the same defaults again). A new file is not synced until
    // the first write outside the batch (progress, a choice): a power cut before then can
    // only lose those defaults the same way. A batch whose transaction fails is written key
    // by key, the usual way, so a file that refuses writes still keeps every value held.
    // Does nothing on a store that had values, or that is not writing to a file. Save(),
    // Open() and closing end the batch too.
    void BeginStartupBatch();
    // False when the batch could not be committed as one (its values then went the usual way).
    bool EndStartupBatch();
    bool InStartupBatch() const { return m_batching; }
    // False while a new file holds only its start-up batch, which is written without syncs.
    bool SyncsWrites() const;

private:
    struct Connection;
    // A change to replay on the file: a value, or a deleted key (no value).
    using HeldChanges = std::map<std::string, std::optional<PrefEntry>, std::less<>>;

    void CloseConnection();
    // Closes the connection and forgets the file, its status and what it held.
    void StartOver();
    bool StartInMemory();
    // Writes (or deletes, without a value; every key, without a key) through the current
    // connection; on a file that refuses it, switches to holding and keeps the change for
    // a retry.
    bool Write(std::optional<std::string_view> key, const std::optional<PrefEntry>& value);
    // Copies `entries` into a fresh in-memory connection and holds from now on.
    void Hold(const std::vector<PrefEntry>& entries, PrefsStatus status, std::string reason);
    bool RetryDue() const;
    std::optional<PrefEntry> Read(std::string_view key) const;
    // Rolls the batch's transaction back (SQLite may have done so already) and writes its
    // changes again one at a time.
    void ReplayBatch();

    // A change written inside the start-up batch: a key with a value, a key without (a
    // delete), or no key (every key deleted).
    struct BatchedChange {
        std::optional<std::string> key;
        std::optional<PrefEntry> value;
    };

    std::unique_ptr<Connection> m_conn;
    std::filesystem::path m_path; // empty when in memory
    PrefsStatus m_status = PrefsStatus::Saving;
    std::string m_statusReason;
    HeldChanges m_held;
    bool m_unsaved = false;       // written since the last checkpoint
    bool m_heldDeleteAll = false; // DeleteAll while holding: wipe the file before replaying
    bool m_batching = false;      // a start-up batch's transaction is open
    std::vector<BatchedChange> m_batch;
    // Every key of the store while the batch is open (its transaction holds the file's write
    // lock, so nothing else changes it): reads are answered here instead of by a query.
    std::map<std::string, PrefEntry, std::less<>> m_batchValues;
    std::chrono::steady_clock::time_point m_lastAttempt{};
};
