#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <bit>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {
// Short: a lock held by another program must not freeze the game; the write is held instead.
constexpr int kBusyTimeoutMs = 500;

// One row per key. `type` is the name of the value's type; `value` holds it in the matching
// SQLite storage class (INTEGER, REAL, TEXT).
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " type TEXT NOT NULL,"
                                     " value NOT NULL"
                                     ") WITHOUT ROWID";

const char* Text(std::string_view s) { return s.data() ? s.data() : ""; }
int Size(std::string_view s) { return static_cast<int>(s.size()); }

std::string Timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames `path` (and its -wal and -shm companions) to "<name>.broken-<timestamp>[-n]" in the
// same folder. Answers the new path of the main file, or empty with `error` set.
fs::path MoveAside(const fs::path& path, std::string& error)
{
    const std::string stem = path.filename().string() + ".broken-" + Timestamp();
    fs::path target = path.parent_path() / stem;
    std::error_code ec;
    for (int n = 1;
         fs::exists(fs::symlink_status(target, ec)) || fs::exists(fs::symlink_status(target.string() + "-wal", ec));
         ++n)
        target = path.parent_path() / (stem + "-" + std::to_string(n));
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = path.string() + suffix;
        if (fs::exists(fs::symlink_status(companion, ec)))
            fs::rename(companion, target.string() + suffix, ec);
    }
    return target;
}
} // namespace

const char* PrefTypeName(PrefType type)
{
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "int";
}

std::optional<PrefType> PrefTypeFromName(std::string_view name)
{
    if (name == "int")
        return PrefType::Int;
    if (name == "float")
        return PrefType::Float;
    if (name == "string")
        return PrefType::String;
    return std::nullopt;
}

std::string PrefEntry::ValueText() const
{
    switch (type) {
    case PrefType::Int: return std::to_string(intValue);
    case PrefType::Float: {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, floatValue);
        return std::string(buffer, result.ptr);
    }
    case PrefType::String: return stringValue;
    }
    return {};
}

// ---------------------------------------------------------------------------------------

namespace {
// How long a store that holds its changes waits after a failed attempt before the next
// write tries the file again.
constexpr auto kRetryInterval = std::chrono::seconds(5);

enum class OpenStatus { Ok, Unavailable, Bad };

// Results that say the file is no intact database, as opposed to one that cannot be
// reached, read or written right now.
bool SaysBadFile(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Explain(int rc, const std::string& message)
{
    switch (rc & 0xff) {
    case SQLITE_FULL: return "the disk is full (" + message + ")";
    case SQLITE_READONLY: return "the file or its folder is read-only (" + message + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the database is locked by another process (" + message + ")";
    case SQLITE_IOERR: return "the disk reported an I/O error (" + message + ")";
    case SQLITE_CANTOPEN: return "the file or its -wal/-shm companions cannot be opened (" + message + ")";
    case SQLITE_PERM: return "access to the file is denied (" + message + ")";
    default: return message;
    }
}

// "file:" URI of a path, with the characters that URIs give a meaning escaped.
std::string FileUri(const fs::path& path, const char* query)
{
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%')
            uri += "%25";
        else if (c == '?')
            uri += "%3f";
        else if (c == '#')
            uri += "%23";
        else
            uri += c;
    }
    return uri + "?" + query;
}
} // namespace

struct PrefsStore::Connection {
    sqlite3* db = nullptr;
    bool readOnly = false;
    bool hasTable = true; // a read-only file may have no "prefs" table yet
    bool fresh = false;   // the file had no page when opened
    // A fresh file holds only what a first launch writes by itself (its start-up batch): that
    // is not synced, as the next launch writes it again. The first other write turns syncing on.
    bool unsynced = false;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection()
    {
        for (sqlite3_stmt* s : {get, upsert, remove, removeAll, all})
            sqlite3_finalize(s);
        if (db)
            sqlite3_close_v2(db);
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Turns syncing on for an unsynced fresh file, before a write that must not be lost.
    int StartSyncing()
    {
        if (!unsynced)
            return SQLITE_OK;
        const int rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        unsynced = rc != SQLITE_OK;
        return rc;
    }

    // Opens `target` (a path, a "file:" URI with SQLITE_OPEN_URI, or ":memory:"), checks the
    // file and prepares the statements. Null with `status` and `reason` set on failure.
    static std::unique_ptr<Connection> Open(const std::string& target, int flags, int busyTimeoutMs, OpenStatus& status,
                                            std::string& reason)
    {
        auto c = std::make_unique<Connection>();
        const bool inMemory = target == ":memory:";
        const auto fail = [&](int rc) {
            reason = Explain(rc, c->Error());
            status = SaysBadFile(rc) ? OpenStatus::Bad : OpenStatus::Unavailable;
            return nullptr;
        };
        int rc = sqlite3_open_v2(target.c_str(), &c->db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        sqlite3_extended_result_codes(c->db, 1);
        sqlite3_busy_timeout(c->db, busyTimeoutMs);
        c->readOnly = sqlite3_db_readonly(c->db, "main") == 1;

        if (!inMemory) {
            // The first read goes through the header: a file that is no database fails here.
            // The full check (a preference store is a few pages) also catches rows out of
            // key order, which the quick check misses and which would make keys unreadable
            // after the next write.
            std::string check;
            rc = sqlite3_exec(
                c->db, "PRAGMA integrity_check(3)",
                [](void* out, int, char** values, char**) {
                    auto& text = *static_cast<std::string*>(out);
                    if (!text.empty())
                        text += "; ";
                    for (const char* ch = values[0] ? values[0] : ""; *ch; ++ch)
                        text += *ch == '\n' ? ' ' : *ch;
                    return 0;
                },
                &check, nullptr);
            if (rc != SQLITE_OK)
                return fail(rc);
            if (check != "ok") {
                reason = "integrity check failed: " + check;
                status = OpenStatus::Bad;
                return nullptr;
            }
            if (!c->readOnly) {
                // A file with no page yet is made here: turning it to WAL, creating the table
                // and the first launch's own defaults are not synced, and its first page is
                // written without a rollback journal (a power cut then can only lose a store of
                // defaults, which the next start moves aside as a bad file or finds incomplete
                // and writes again). Syncing starts with the first other write (see Write).
                int pages = -1;
                rc = sqlite3_exec(
                    c->db, "PRAGMA page_count",
                    [](void* out, int, char** values, char**) {
                        *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
                        return 0;
                    },
                    &pages, nullptr);
                if (rc != SQLITE_OK)
                    return fail(rc);
                c->fresh = pages == 0;
                if (c->fresh && (rc = sqlite3_exec(c->db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr,
                                                   nullptr, nullptr)) != SQLITE_OK)
                    return fail(rc);
                c->unsynced = c->fresh;
                std::string mode;
                rc = sqlite3_exec(
                    c->db, "PRAGMA journal_mode=WAL",
                    [](void* out, int, char** values, char**) {
                        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                        return 0;
                    },
                    &mode, nullptr);
                if (rc != SQLITE_OK)
                    return fail(rc);
                if (mode != "wal")
                    Log::Warning("[Prefs] " + target + ": WAL mode refused (journal mode '" + mode + "')");
                if (!c->fresh &&
                    (rc = sqlite3_exec(c->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
                    return fail(rc);
            }
        }

        if (c->readOnly) {
            c->hasTable = false;
            rc = sqlite3_exec(
                c->db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                [](void* out, int, char**, char**) {
                    *static_cast<bool*>(out) = true;
                    return 0;
                },
                &c->hasTable, nullptr);
            if (rc != SQLITE_OK)
                return fail(rc);
        } else {
            rc = sqlite3_exec(c->db, kCreateTable, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                return fail(rc);
        }
        if (!c->hasTable) {
            status = OpenStatus::Ok;
            return c;
        }

        const auto prepare = [&](const char* sql, sqlite3_stmt** out) {
            return sqlite3_prepare_v3(c->db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        };
        std::vector<std::pair<const char*, sqlite3_stmt**>> statements = {
            {"SELECT type, value FROM prefs WHERE key = ?1", &c->get},
            {"SELECT key, type, value FROM prefs ORDER BY key", &c->all},
        };
        if (!c->readOnly) {
            statements.insert(statements.end(),
                              {
                                  {"INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                   &c->upsert},
                                  {"DELETE FROM prefs WHERE key = ?1", &c->remove},
                                  {"DELETE FROM prefs", &c->removeAll},
                              });
        }
        for (auto [sql, out] : statements) {
            rc = prepare(sql, out);
            if (rc != SQLITE_OK) {
                // A "prefs" table of another shape is not our database.
                reason = Explain(rc, c->Error());
                status = (rc & 0xff) == SQLITE_ERROR || SaysBadFile(rc) ? OpenStatus::Bad : OpenStatus::Unavailable;
                return nullptr;
            }
        }
        status = OpenStatus::Ok;
        return c;
    }

    static std::optional<PrefEntry> Row(sqlite3_stmt* s, int firstColumn, std::string key)
    {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, firstColumn));
        const std::optional<PrefType> type = PrefTypeFromName(typeText ? typeText : "");
        if (!type) {
            Log::Warning("[Prefs] key \"" + key + "\" has the unknown type '" + (typeText ? typeText : "") +
                         "'; read as missing");
            return std::nullopt;
        }
        PrefEntry e;
        e.key = std::move(key);
        e.type = *type;
        const int column = firstColumn + 1;
        switch (*type) {
        case PrefType::Int: {
            // Another program may have stored a 64-bit integer: it is clamped, never wrapped.
            const sqlite3_int64 v = sqlite3_column_int64(s, column);
            e.intValue = static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
            break;
        }
        case PrefType::Float: {
            const double v = sqlite3_column_double(s, column);
            e.floatValue = std::isfinite(v) ? static_cast<float>(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)))
                                            : static_cast<float>(v);
            break;
        }
        case PrefType::String: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            e.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
            break;
        }
        }
        return e;
    }

    // Every entry, ordered by key; false when the listing failed part way.
    bool List(std::vector<PrefEntry>& out) const
    {
        if (!all)
            return hasTable ? false : true;
        int rc;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
            if (std::optional<PrefEntry> e = Row(all, 1, std::move(key)))
                out.push_back(std::move(*e));
        }
        sqlite3_reset(all);
        if (rc != SQLITE_DONE) {
            Log::Error("[Prefs] listing the keys failed: " + Error());
            return false;
        }
        return true;
    }

    // Stores the value under `key`, deletes the key without a value, or deletes every key
    // without a key. Answers SQLite's result.
    int Apply(std::optional<std::string_view> key, const std::optional<PrefEntry>& value)
    {
        if (!upsert)
            return SQLITE_READONLY;
        sqlite3_stmt* s = nullptr;
        if (!key) {
            s = removeAll;
        } else if (!value) {
            s = remove;
            sqlite3_bind_text(s, 1, Text(*key), Size(*key), SQLITE_STATIC);
        } else {
            s = upsert;
            sqlite3_bind_text(s, 1, Text(*key), Size(*key), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, PrefTypeName(value->type), -1, SQLITE_STATIC);
            switch (value->type) {
            case PrefType::Int: sqlite3_bind_int(s, 3, value->intValue); break;
            case PrefType::Float: sqlite3_bind_double(s, 3, static_cast<double>(value->floatValue)); break;
            case PrefType::String:
                sqlite3_bind_text(s, 3, Text(value->stringValue), Size(value->stringValue), SQLITE_STATIC);
                break;
            }
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
};

const char* PrefsStatusName(PrefsStatus status)
{
    switch (status) {
    case PrefsStatus::Saving: return "saving";
    case PrefsStatus::Holding: return "holding";
    case PrefsStatus::MemoryOnly: return "memory only";
    }
    return "saving";
}

PrefsStore::PrefsStore() { StartInMemory(); }

PrefsStore::~PrefsStore() { CloseConnection(); }

fs::path PrefsStore::DefaultPath() { return Application::persistentDataPath() / kFileName; }

void PrefsStore::CloseConnection()
{
    if (m_batching)
        EndStartupBatch();
    m_conn.reset();
}

bool PrefsStore::SyncsWrites() const { return m_conn && !m_conn->unsynced; }

void PrefsStore::BeginStartupBatch()
{
    if (m_batching || !m_conn || !m_conn->fresh || !m_conn->upsert || m_path.empty() || m_status != PrefsStatus::Saving)
        return;
    if (sqlite3_exec(m_conn->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return; // the writes go one by one, as usual
    std::vector<PrefEntry> entries;
    if (!m_conn->List(entries)) {
        sqlite3_exec(m_conn->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    m_batchValues.clear();
    for (PrefEntry& e : entries) {
        std::string key = e.key;
        m_batchValues.emplace(std::move(key), std::move(e));
    }
    m_batching = true;
    m_batch.clear();
}

bool PrefsStore::EndStartupBatch()
{
    if (!m_batching)
        return true;
    const int rc = sqlite3_exec(m_conn->db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        m_batching = false;
        m_batch.clear();
        m_batchValues.clear();
        return true;
    }
    Log::Warning("[Prefs] " + m_path.string() + ": the start-up values could not be written at once (" +
                 Explain(rc, m_conn->Error()) + "); writing them one by one");
    ReplayBatch();
    return false;
}

void PrefsStore::ReplayBatch()
{
    if (sqlite3_get_autocommit(m_conn->db) == 0)
        sqlite3_exec(m_conn->db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_batching = false;
    m_batchValues.clear();
    std::vector<BatchedChange> changes = std::move(m_batch);
    m_batch.clear();
    for (const BatchedChange& change : changes)
        Write(change.key ? std::optional<std::string_view>(*change.key) : std::nullopt, change.value);
}

void PrefsStore::StartOver()
{
    CloseConnection();
    m_path.clear();
    m_status = PrefsStatus::Saving;
    m_statusReason.clear();
    m_held.clear();
    m_heldDeleteAll = false;
}

bool PrefsStore::StartInMemory()
{
    StartOver();
    OpenStatus status;
    std::string reason;
    m_conn = Connection::Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0, status, reason);
    if (!m_conn) {
        Log::Error("[Prefs] cannot create the in-memory store: " + reason);
        return false;
    }
    return true;
}

void PrefsStore::OpenInMemory() { StartInMemory(); }

void PrefsStore::Hold(const std::vector<PrefEntry>& entries, PrefsStatus status, std::string reason)
{
    const fs::path path = m_path;
    StartInMemory();
    m_path = path;
    if (m_conn)
        for (const PrefEntry& e : entries)
            m_conn->Apply(std::string_view(e.key), e);
    m_status = status;
    m_statusReason = std::move(reason);
    m_lastAttempt = std::chrono::steady_clock::now();
}

PrefsStore::PrefsStore(const fs::path& path) { Open(path); }

PrefsOpenResult PrefsStore::Open(const fs::path& path)
{
    PrefsOpenResult result;
    // Every way out below installs a connection, the file's or one in memory, so none is
    // made here only to be dropped.
    StartOver();
    const std::string name = path.string();

    const auto inMemory = [&](std::string reason) {
        result.ok = false;
        result.reason = std::move(reason);
        Log::Error("[Prefs] " + name + ": " + result.reason + "; preferences are kept in memory for this session");
        StartInMemory();
        m_status = PrefsStatus::MemoryOnly;
        m_statusReason = result.reason;
        return result;
    };
    const auto hold = [&](const std::vector<PrefEntry>& entries, std::string reason) {
        m_path = path;
        result.ok = true;
        result.reason = reason;
        Log::Error("[Prefs] " + name + ": " + reason +
                   "; the game plays on from memory and writes its changes when the file takes them again");
        Hold(entries, PrefsStatus::Holding, std::move(reason));
        return result;
    };

    std::error_code ec;
    const std::string absolute = fs::absolute(path, ec).string();
    if (const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr); vfs && absolute.size() >= std::size_t(vfs->mxPathname))
        return inMemory("the path is " + std::to_string(absolute.size()) + " characters long; SQLite accepts at most " +
                        std::to_string(vfs->mxPathname - 1));
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return inMemory("cannot create the folder " + path.parent_path().string() + " (" + ec.message() + ")");
    }

    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    std::unique_ptr<Connection> conn =
        Connection::Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs, status, reason);
    if (conn && !conn->readOnly) {
        m_conn = std::move(conn);
        m_path = path;
        result.ok = true;
        return result;
    }
    if (conn) { // the file is readable but write-protected
        std::vector<PrefEntry> entries;
        if (conn->List(entries))
            return hold(entries, "the file is read-only");
        conn.reset();
        status = OpenStatus::Unavailable;
        reason = "the file is read-only and cannot be listed";
    }

    if (status == OpenStatus::Unavailable) {
        if (!fs::exists(fs::symlink_status(path, ec)))
            return hold({}, "cannot create the database (" + reason + ")");
        // Read what the file holds without writing to it: read-only first, then as an
        // immutable file when even the -wal/-shm companions cannot be made.
        for (const char* query : {"mode=ro", "immutable=1"}) {
            OpenStatus readStatus = OpenStatus::Ok;
            std::string readReason;
            std::unique_ptr<Connection> reader = Connection::Open(
                FileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, kBusyTimeoutMs, readStatus, readReason);
            if (!reader) {
                if (readStatus == OpenStatus::Bad) {
                    status = OpenStatus::Bad;
                    reason = readReason;
                    break;
                }
                continue;
            }
            std::vector<PrefEntry> entries;
            if (!reader->List(entries))
                continue;
            const fs::path wal = name + "-wal";
            const bool walUnread =
                std::string_view(query) == "immutable=1" && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
            if (!walUnread)
                return hold(entries, "cannot write to it: " + reason);
            // Its latest writes sit in a log that cannot be read: play on from the older
            // values, but never write them back over the newer ones.
            m_path = path;
            result.ok = false;
            result.reason = "cannot write to it (" + reason + ") nor read its write-ahead log";
            Log::Error("[Prefs] " + name + ": " + result.reason +
                       "; the game plays on from the last checkpoint and this session's changes are not saved");
            Hold(entries, PrefsStatus::MemoryOnly, result.reason);
            return result;
        }
        if (status != OpenStatus::Bad)
            return inMemory("cannot be read (" + reason + "); the file is left as it is");
    }

    std::string moveError;
    const fs::path moved = MoveAside(path, moveError);
    if (moved.empty())
        return inMemory("cannot be used (" + reason + ") and cannot be moved aside (" + moveError + ")");
    result.recovered = true;
    result.movedAside = moved;
    result.reason = "cannot be used (" + reason + ")";
    Log::Error("[Prefs] " + name + " " + result.reason + "; moved it aside to " + moved.string() +
               " and started a fresh store");

    std::string freshReason;
    conn = Connection::Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs, status, freshReason);
    if (!conn || conn->readOnly) {
        const PrefsOpenResult failed = hold({}, "cannot create a fresh database (" + freshReason + ")");
        result.ok = failed.ok;
        result.reason = failed.reason;
        return result;
    }
    m_conn = std::move(conn);
    m_path = path;
    result.ok = true;
    return result;
}

// ---------------------------------------------------------------------------------------

bool PrefsStore::RetryDue() const { return std::chrono::steady_clock::now() - m_lastAttempt >= kRetryInterval; }

bool PrefsStore::RetryWrites()
{
    if (m_status == PrefsStatus::Saving)
        return true;
    if (m_status == PrefsStatus::MemoryOnly || m_path.empty())
        return false;
    m_lastAttempt = std::chrono::steady_clock::now();

    // A lock held elsewhere must not stall the game: the retry does not wait for it.
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    std::unique_ptr<Connection> file =
        Connection::Open(m_path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0, status, reason);
    if (!file || file->readOnly) {
        m_statusReason = file ? "the file is read-only" : reason;
        return false;
    }
    int rc = file->StartSyncing();
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(file->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && m_heldDeleteAll)
        rc = file->Apply(std::nullopt, std::nullopt);
    for (auto it = m_held.begin(); rc == SQLITE_OK && it != m_held.end(); ++it)
        rc = file->Apply(std::string_view(it->first), it->second);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(file->db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        m_statusReason = Explain(rc, file->Error());
        sqlite3_exec(file->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    Log::Info("[Prefs] " + m_path.string() + ": the file takes writes again; " + std::to_string(m_held.size()) +
              " held change(s) written");
    m_conn = std::move(file);
    m_status = PrefsStatus::Saving;
    m_statusReason.clear();
    m_held.clear();
    m_heldDeleteAll = false;
    return true;
}

namespace {
bool SameValue(const PrefEntry& a, const PrefEntry& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case PrefType::Int: return a.intValue == b.intValue;
    case PrefType::Float: return std::bit_cast<uint32_t>(a.floatValue) == std::bit_cast<uint32_t>(b.floatValue);
    case PrefType::String: return a.stringValue == b.stringValue;
    }
    return false;
}
} // namespace

bool PrefsStore::Write(std::optional<std::string_view> key, const std::optional<PrefEntry>& value)
{
    if (!m_conn)
        return false;
    if (m_status == PrefsStatus::Holding && RetryDue())
        RetryWrites();
    // Rewriting what a key already holds (same type, same bits) touches nothing, so a launch
    // that only rewrites its values leaves nothing to sync.
    if (key && m_status == PrefsStatus::Saving) {
        const std::optional<PrefEntry> stored = Read(*key);
        if (!value && !stored)
            return true;
        if (value && stored && SameValue(*stored, *value))
            return true;
    }

    if (m_batching) {
        if (m_conn->Apply(key, value) == SQLITE_OK) {
            const auto it = key ? m_batchValues.find(*key) : m_batchValues.end();
            if (!key)
                m_batchValues.clear();
            else if (!value && it != m_batchValues.end())
                m_batchValues.erase(it);
            else if (value && it != m_batchValues.end())
                it->second = *value;
            else if (value)
                m_batchValues.emplace(std::string(*key), *value);
            m_batch.push_back({key ? std::optional<std::string>(std::string(*key)) : std::nullopt, value});
            m_unsaved = true;
            return true;
        }
        // The file refused a write inside the batch: the batch and this change go the
        // usual way, which holds them if the file keeps refusing.
        ReplayBatch();
        return Write(key, value);
    }

    // A write outside the start-up batch (progress, a choice) is synced as usual; a file
    // that cannot sync it takes no write.
    int rc = m_conn->StartSyncing();
    if (rc == SQLITE_OK)
        rc = m_conn->Apply(key, value);
    if (m_status == PrefsStatus::Saving) {
        if (rc == SQLITE_OK) {
            m_unsaved = true;
            return true;
        }
        const std::string what = key ? "writing \"" + std::string(*key) + "\"" : std::string("deleting every key");
        if (m_path.empty()) {
            Log::Error("[Prefs] " + what + " failed: " + m_conn->Error());
            return false;
        }
        // The file refused the change: keep it, keep every value, and hold from now on.
        std::string reason = Explain(rc, m_conn->Error());
        std::vector<PrefEntry> entries;
        const bool listed = m_conn->List(entries);
        Log::Error("[Prefs] " + m_path.string() + ": " + what + " failed: " + reason +
                   (listed ? "; values are kept in memory and written when the file takes them again"
                           : "; the file cannot be read back either, so this session's changes are not saved"));
        Hold(entries, listed ? PrefsStatus::Holding : PrefsStatus::MemoryOnly, std::move(reason));
        m_conn->Apply(key, value);
    } else if (rc != SQLITE_OK) {
        Log::Error("[Prefs] the in-memory store refused a change: " + m_conn->Error());
    }
    if (m_status == PrefsStatus::Holding) {
        if (!key) {
            m_held.clear();
            m_heldDeleteAll = true;
        } else {
            m_held.insert_or_assign(std::string(*key), value);
        }
    }
    return false;
}

std::optional<PrefEntry> PrefsStore::Read(std::string_view key) const
{
    if (m_batching) {
        const auto it = m_batchValues.find(key);
        if (it == m_batchValues.end())
            return std::nullopt;
        PrefEntry entry = it->second;
        entry.key = std::string(key);
        return entry;
    }
    if (!m_conn || !m_conn->get)
        return std::nullopt;
    sqlite3_stmt* s = m_conn->get;
    sqlite3_bind_text(s, 1, Text(key), Size(key), SQLITE_STATIC);
    std::optional<PrefEntry> entry;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        entry = Connection::Row(s, 0, std::string(key));
    else if (rc != SQLITE_DONE)
        Log::Error("[Prefs] reading \"" + std::string(key) + "\" failed: " + m_conn->Error());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return entry;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const
{
    const std::optional<PrefEntry> e = Read(key);
    return e && e->type == PrefType::Int ? e->intValue : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const std::optional<PrefEntry> e = Read(key);
    return e && e->type == PrefType::Float ? e->floatValue : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::optional<PrefEntry> e = Read(key);
    return e && e->type == PrefType::String ? std::move(e->stringValue) : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

std::optional<PrefType> PrefsStore::TypeOf(std::string_view key) const
{
    const std::optional<PrefEntry> e = Read(key);
    return e ? std::optional<PrefType>(e->type) : std::nullopt;
}

std::optional<PrefEntry> PrefsStore::Entry(std::string_view key) const { return Read(key); }

bool PrefsStore::SetInt(std::string_view key, int value)
{
    PrefEntry e;
    e.type = PrefType::Int;
    e.intValue = value;
    return Write(key, e);
}

bool PrefsStore::SetFloat(std::string_view key, float value)
{
    // SQLite turns NaN into NULL: it cannot be kept faithfully, so it is refused loudly
    // rather than stored as something else (the previous value stays).
    if (std::isnan(value)) {
        Log::Error("[Prefs] writing \"" + std::string(key) + "\" failed: NaN cannot be stored");
        return false;
    }
    PrefEntry e;
    e.type = PrefType::Float;
    e.floatValue = value;
    return Write(key, e);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value)
{
    PrefEntry e;
    e.type = PrefType::String;
    e.stringValue = std::string(value);
    return Write(key, e);
}

bool PrefsStore::DeleteKey(std::string_view key) { return Write(key, std::nullopt); }

bool PrefsStore::DeleteAll() { return Write(std::nullopt, std::nullopt); }

std::vector<PrefEntry> PrefsStore::Entries() const
{
    std::vector<PrefEntry> out;
    if (m_conn)
        m_conn->List(out);
    return out;
}

bool PrefsStore::Save()
{
    const bool batchWritten = EndStartupBatch();
    if (m_status == PrefsStatus::Holding)
        RetryWrites();
    if (!m_conn || m_status != PrefsStatus::Saving)
        return false;
    if (m_path.empty())
        return true;
    // Nothing written since the last save (in this session, or one that ended without
    // saving): nothing to checkpoint, nothing to sync.
    std::error_code ec;
    if (!m_unsaved && std::filesystem::file_size(m_path.string() + "-wal", ec) == 0 && !ec)
        return true;
    const int rc = sqlite3_wal_checkpoint_v2(m_conn->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("[Prefs] saving (WAL checkpoint) failed: " + m_conn->Error());
        return false;
    }
    m_unsaved = false;
    return batchWritten;
}
