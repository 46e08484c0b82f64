#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBusyTimeoutMs = 2000;

// One row per key. `type` is the name of the value's type; `value` holds it in the matching
// SQLite storage class (INTEGER, REAL, TEXT).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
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
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)) || fs::exists(fs::symlink_status(target.string() + "-wal", ec)); ++n)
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

struct PrefsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    ~Statements()
    {
        for (sqlite3_stmt* s : {get, upsert, remove, removeAll, all})
            sqlite3_finalize(s);
    }
};

PrefsStore::PrefsStore() { StartInMemory(); }

PrefsStore::~PrefsStore() { CloseConnection(); }

fs::path PrefsStore::DefaultPath() { return Application::persistentDataPath() / kFileName; }

std::string PrefsStore::ErrorText() const { return m_db ? sqlite3_errmsg(m_db) : "out of memory"; }

void PrefsStore::CloseConnection()
{
    delete m_statements;
    m_statements = nullptr;
    if (m_db) {
        // The last connection checkpoints as it closes: synced, like Save.
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
}

PrefsStore::OpenStatus PrefsStore::OpenConnection(const std::string& target, std::string& reason)
{
    const bool inMemory = target == ":memory:";
    const auto fail = [&](int rc) {
        reason = ErrorText();
        const int primary = rc & 0xff;
        CloseConnection();
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenStatus::Busy : OpenStatus::Bad;
    };

    int rc = sqlite3_open_v2(target.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    if (!inMemory && sqlite3_db_readonly(m_db, "main") == 1) {
        CloseConnection();
        reason = "the file can only be opened read-only";
        return OpenStatus::Bad;
    }

    if (!inMemory) {
        // The first statement reads the header: a file that is no database fails here.
        // Writes are not synced; checkpoints run only in Save (and when the connection closes),
        // synced, so the database file is never left half-written by an unsynced checkpoint.
        // Set first, so that turning a new file to WAL does not sync either (a power cut then
        // can only lose an empty store, which the next start moves aside).
        rc = sqlite3_exec(m_db, "PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        std::string mode;
        rc = sqlite3_exec(
            m_db, "PRAGMA journal_mode=WAL",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &mode, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        if (mode != "wal")
            Log::Warning("[Prefs] " + target + ": WAL mode refused (journal mode '" + mode + "')");

        std::string check;
        rc = sqlite3_exec(
            m_db, "PRAGMA quick_check(3)",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                if (!text.empty())
                    text += "; ";
                for (const char* c = values[0] ? values[0] : ""; *c; ++c)
                    text += *c == '\n' ? ' ' : *c;
                return 0;
            },
            &check, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        if (check != "ok") {
            CloseConnection();
            reason = "integrity check failed: " + check;
            return OpenStatus::Bad;
        }
    }

    rc = sqlite3_exec(m_db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);

    m_statements = new Statements;
    const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    };
    for (auto [sql, out] : {
             std::pair{"SELECT type, value FROM prefs WHERE key = ?1", &m_statements->get},
             std::pair{"INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       &m_statements->upsert},
             std::pair{"DELETE FROM prefs WHERE key = ?1", &m_statements->remove},
             std::pair{"DELETE FROM prefs", &m_statements->removeAll},
             std::pair{"SELECT key, type, value FROM prefs ORDER BY key", &m_statements->all},
         }) {
        rc = prepare(sql, out);
        if (rc != SQLITE_OK) {
            // A "prefs" table of another shape: not our database.
            return fail(rc);
        }
    }
    return OpenStatus::Ok;
}

bool PrefsStore::StartInMemory()
{
    CloseConnection();
    m_path.clear();
    std::string reason;
    if (OpenConnection(":memory:", reason) != OpenStatus::Ok) {
        Log::Error("[Prefs] cannot create the in-memory store: " + reason);
        return false;
    }
    return true;
}

void PrefsStore::OpenInMemory() { StartInMemory(); }

namespace {
// Whether the write-ahead log next to `path` holds anything not yet in the database file: the
// table just created, or what a session that ended without saving wrote.
bool WalHasFrames(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path.string() + "-wal", ec);
    return !ec && size > 0;
}
} // namespace

PrefsOpenResult PrefsStore::Open(const fs::path& path)
{
    PrefsOpenResult result;
    CloseConnection();
    m_path.clear();
    const std::string name = path.string();

    const auto inMemory = [&](std::string reason) {
        result.reason = std::move(reason);
        Log::Error("[Prefs] " + name + ": " + result.reason + "; preferences are kept in memory for this session");
        StartInMemory();
        return result;
    };

    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return inMemory("cannot create the folder " + path.parent_path().string() + " (" + ec.message() + ")");
    }

    std::string reason;
    OpenStatus status = OpenConnection(name, reason);
    if (status == OpenStatus::Ok) {
        m_path = path;
        m_unsaved = WalHasFrames(path);
        result.ok = true;
        return result;
    }
    if (status == OpenStatus::Busy)
        return inMemory("the database is in use by another process (" + reason + ")");
    if (!fs::exists(fs::symlink_status(path, ec)))
        return inMemory("cannot create the database (" + reason + ")");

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
    status = OpenConnection(name, freshReason);
    if (status != OpenStatus::Ok) {
        const PrefsOpenResult failed = inMemory("cannot create a fresh database (" + freshReason + ")");
        result.reason = failed.reason;
        return result;
    }
    m_path = path;
    m_unsaved = WalHasFrames(path);
    result.ok = true;
    return result;
}

// ---------------------------------------------------------------------------------------

bool PrefsStore::Step(sqlite3_stmt* statement, const char* what) const
{
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok)
        Log::Error(std::string("[Prefs] ") + what + " failed: " + ErrorText());
    sqlite3_reset(statement);
    return ok;
}

std::optional<PrefEntry> PrefsStore::Read(std::string_view key) const
{
    if (!m_statements)
        return std::nullopt;
    sqlite3_stmt* s = m_statements->get;
    sqlite3_bind_text(s, 1, Text(key), Size(key), SQLITE_STATIC);
    std::optional<PrefEntry> entry;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const std::optional<PrefType> type = PrefTypeFromName(typeText ? typeText : "");
        if (!type) {
            Log::Warning("[Prefs] key \"" + std::string(key) + "\" has the unknown type '" +
                         (typeText ? typeText : "") + "'; read as missing");
        } else {
            entry.emplace();
            entry->key = std::string(key);
            entry->type = *type;
            switch (*type) {
            case PrefType::Int: entry->intValue = sqlite3_column_int(s, 1); break;
            case PrefType::Float: entry->floatValue = static_cast<float>(sqlite3_column_double(s, 1)); break;
            case PrefType::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                entry->stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
                break;
            }
            }
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("[Prefs] reading \"" + std::string(key) + "\" failed: " + ErrorText());
    }
    sqlite3_reset(s);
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

sqlite3_stmt* PrefsStore::BeginWrite(std::string_view key, PrefType type)
{
    if (!m_statements)
        return nullptr;
    sqlite3_stmt* s = m_statements->upsert;
    sqlite3_bind_text(s, 1, Text(key), Size(key), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, PrefTypeName(type), -1, SQLITE_STATIC);
    return s;
}

bool PrefsStore::FinishWrite(sqlite3_stmt* statement, std::string_view key)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("[Prefs] writing \"" + std::string(key) + "\" failed: " + ErrorText());
        return false;
    }
    Written();
    return true;
}

void PrefsStore::Written()
{
    m_unsaved = true;
    // Keeps the log short when nobody saves for a long time.
    if (++m_writesSinceSave >= kWritesPerCheckpoint)
        Checkpoint(SQLITE_CHECKPOINT_RESTART); // as Save, but the log file is reused, not truncated
}

bool PrefsStore::Holds(std::string_view key, PrefType type, int intValue, float floatValue, std::string_view text) const
{
    const std::optional<PrefEntry> e = Read(key);
    if (!e || e->type != type)
        return false;
    switch (type) {
    case PrefType::Int: return e->intValue == intValue;
    case PrefType::Float: return std::bit_cast<uint32_t>(e->floatValue) == std::bit_cast<uint32_t>(floatValue);
    case PrefType::String: return e->stringValue == text;
    }
    return false;
}

bool PrefsStore::SetInt(std::string_view key, int value)
{
    if (Holds(key, PrefType::Int, value, 0, {}))
        return true;
    sqlite3_stmt* s = BeginWrite(key, PrefType::Int);
    if (!s)
        return false;
    sqlite3_bind_int(s, 3, value);
    return FinishWrite(s, key);
}

bool PrefsStore::SetFloat(std::string_view key, float value)
{
    // SQLite turns NaN into NULL: it cannot be kept faithfully, so it is refused loudly
    // rather than stored as something else (the previous value stays).
    if (std::isnan(value)) {
        Log::Error("[Prefs] writing \"" + std::string(key) + "\" failed: NaN cannot be stored");
        return false;
    }
    if (Holds(key, PrefType::Float, 0, value, {}))
        return true;
    sqlite3_stmt* s = BeginWrite(key, PrefType::Float);
    if (!s)
        return false;
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    return FinishWrite(s, key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value)
{
    if (Holds(key, PrefType::String, 0, 0, value))
        return true;
    sqlite3_stmt* s = BeginWrite(key, PrefType::String);
    if (!s)
        return false;
    sqlite3_bind_text(s, 3, Text(value), Size(value), SQLITE_STATIC);
    return FinishWrite(s, key);
}

bool PrefsStore::DeleteKey(std::string_view key)
{
    if (!m_statements)
        return false;
    sqlite3_bind_text(m_statements->remove, 1, Text(key), Size(key), SQLITE_STATIC);
    const bool ok = Step(m_statements->remove, "deleting a key");
    if (ok && sqlite3_changes(m_db) > 0)
        Written();
    return ok;
}

bool PrefsStore::DeleteAll()
{
    const bool ok = m_statements && Step(m_statements->removeAll, "deleting every key");
    if (ok && sqlite3_changes(m_db) > 0)
        Written();
    return ok;
}

std::vector<PrefEntry> PrefsStore::Entries() const
{
    std::vector<PrefEntry> out;
    if (!m_statements)
        return out;
    sqlite3_stmt* s = m_statements->all;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const std::optional<PrefType> type = PrefTypeFromName(typeText ? typeText : "");
        if (!type) {
            Log::Warning("[Prefs] key \"" + key + "\" has the unknown type '" + (typeText ? typeText : "") +
                         "'; skipped");
            continue;
        }
        PrefEntry& e = out.emplace_back();
        e.key = std::move(key);
        e.type = *type;
        switch (*type) {
        case PrefType::Int: e.intValue = sqlite3_column_int(s, 2); break;
        case PrefType::Float: e.floatValue = static_cast<float>(sqlite3_column_double(s, 2)); break;
        case PrefType::String: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            e.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            break;
        }
        }
    }
    if (rc != SQLITE_DONE)
        Log::Error("[Prefs] listing the keys failed: " + ErrorText());
    sqlite3_reset(s);
    return out;
}

bool PrefsStore::Save()
{
    if (!m_db || m_path.empty())
        return m_db != nullptr;
    return !m_unsaved || Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

bool PrefsStore::Checkpoint(int mode)
{
    sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, mode, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Error("[Prefs] saving (WAL checkpoint) failed: " + ErrorText());
    sqlite3_exec(m_db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return false;
    m_unsaved = false;
    m_writesSinceSave = 0;
    return true;
}
