#pragma once
// The persistent key/value preference store: typed values (int, float, string) under
// string keys, one SQLite row per key.
//
// Durability: the database runs in WAL mode and every Set/Delete is its own transaction. A
// call that returned has handed its commit to the kernel, so the value survives the process
// being killed (SIGKILL, crash) right after it. Writes are not synced, so they are not yet
// safe against power loss or a kernel crash; `Save()` checkpoints the WAL into the main
// file with an fsync and gives that guarantee for everything written before it. Only Save
// (and closing) checkpoints, so the main file is never written without a sync; after many
// unsaved writes the store saves by itself. Syncing every write would cost milliseconds per
// write on phones' flash for a guarantee a preference store does not need between saves.
//
// Bad files: a database that cannot be opened or fails its integrity check is moved
// aside (renamed with a timestamp, its -wal/-shm companions with it), an error is logged
// and a fresh store starts at the same path; nothing is deleted or overwritten. A store
// that cannot be created at all runs in memory for the session, with an error logged.
//
// Reading a key stored with another type answers the caller's default, as the engine's
// preference store does. All SQL uses prepared statements with bound parameters.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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

// What Open found. `ok` is true when the store is backed by the file; `recovered` tells that
// a bad file was moved aside to `movedAside` first. `reason` explains any trouble.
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
    bool IsPersistent() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each write is committed before the call returns; false (with an error logged) when
    // the database refused it. Writing the value a key already holds (same type, same bits)
    // touches nothing.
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

    // Checkpoints the WAL into the database file (fsynced). False when it failed. Nothing is
    // done (and nothing synced) when nothing was written since the last save, in this
    // session or in an earlier one that ended without saving.
    bool Save();

private:
    struct Statements;
    enum class OpenStatus { Ok, Busy, Bad };

    OpenStatus OpenConnection(const std::string& target, std::string& reason);
    void CloseConnection();
    bool StartInMemory();
    // The upsert statement with key and type bound; the caller binds the value (?3).
    sqlite3_stmt* BeginWrite(std::string_view key, PrefType type);
    bool FinishWrite(sqlite3_stmt* statement, std::string_view key);
    void Written();
    // Folds the log into the database file, synced (an SQLITE_CHECKPOINT_ mode).
    bool Checkpoint(int mode);
    // Whether `key` already holds exactly this value.
    bool Holds(std::string_view key, PrefType type, int intValue, float floatValue, std::string_view text) const;
    bool Step(sqlite3_stmt* statement, const char* what) const;
    std::optional<PrefEntry> Read(std::string_view key) const;
    std::string ErrorText() const;

    sqlite3* m_db = nullptr;
    Statements* m_statements = nullptr;
    std::filesystem::path m_path; // empty when in memory
    bool m_unsaved = false;       // written since the last checkpoint
    int m_writesSinceSave = 0;
    static constexpr int kWritesPerCheckpoint = 1000;
};
