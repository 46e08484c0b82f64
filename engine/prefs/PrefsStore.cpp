#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>
#include <unistd.h>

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

// Whether this process may write `path` (when it exists) and create files beside it.
bool CanWriteAt(const fs::path& path)
{
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    return !fs::exists(fs::symlink_status(path, ec)) || access(path.c_str(), W_OK) == 0;
}

// A "file:" URI for `path` opened read-only; `immutable` also skips its journal and lock
// files (for a folder where even those cannot be read or made).
std::string ReadOnlyUri(const fs::path& path, bool immutable)
{
    std::string uri = "file:";
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    for (const char c : (ec ? path : absolute).string()) {
        if (c == '?' || c == '#' || c == '%') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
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
    if (m_db)
        sqlite3_close_v2(m_db);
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
        rc = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);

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

void PrefsStore::OpenInMemory()
{
    StartInMemory();
    m_notWritableReason.clear();
}

bool PrefsStore::LoadReadOnlyCopy(const fs::path& path, std::string& reason)
{
    // Read-only first, so changes still in the write-ahead log are seen; immutable when
    // that cannot work (the log's shared memory cannot be made in a read-only folder).
    return LoadReadOnlyCopy(path, false, reason) || LoadReadOnlyCopy(path, true, reason);
}

bool PrefsStore::LoadReadOnlyCopy(const fs::path& path, bool immutable, std::string& reason)
{
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(ReadOnlyUri(path, immutable).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    std::vector<PrefEntry> rows;
    std::string check;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(
            source, "PRAGMA quick_check(3)",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &check, nullptr);
    sqlite3_stmt* all = nullptr;
    if (rc == SQLITE_OK && check == "ok")
        rc = sqlite3_prepare_v2(source, "SELECT key, type, value FROM prefs ORDER BY key", -1, &all, nullptr);
    while (rc == SQLITE_OK && all && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        PrefEntry e;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        const std::optional<PrefType> t = PrefTypeFromName(type ? type : "");
        rc = SQLITE_OK;
        if (!key || !t)
            continue;
        e.key = key;
        e.type = *t;
        if (e.type == PrefType::Int)
            e.intValue = sqlite3_column_int(all, 2);
        else if (e.type == PrefType::Float)
            e.floatValue = static_cast<float>(sqlite3_column_double(all, 2));
        else if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 2)))
            e.stringValue = text;
        rows.push_back(std::move(e));
    }
    const bool ok = (rc == SQLITE_OK || rc == SQLITE_DONE) && check == "ok";
    if (!ok)
        reason = check.empty() || check == "ok" ? std::string(source ? sqlite3_errmsg(source) : "out of memory")
                                                : "integrity check failed: " + check;
    sqlite3_finalize(all);
    sqlite3_close_v2(source);
    if (!ok || !StartInMemory())
        return false;
    for (const PrefEntry& e : rows) {
        switch (e.type) {
        case PrefType::Int: SetInt(e.key, e.intValue); break;
        case PrefType::Float: SetFloat(e.key, e.floatValue); break;
        case PrefType::String: SetString(e.key, e.stringValue); break;
        }
    }
    return true;
}

PrefsOpenResult PrefsStore::Open(const fs::path& path)
{
    PrefsOpenResult result;
    CloseConnection();
    m_path.clear();
    m_notWritableReason.clear();
    const std::string name = path.string();

    const auto inMemory = [&](std::string reason) {
        result.reason = std::move(reason);
        m_notWritableReason = result.reason;
        Log::Error("[Prefs] " + name + ": " + result.reason + "; preferences are kept in memory for this session");
        StartInMemory();
        return result;
    };

    std::error_code ec;
    if (path.has_parent_path()) {
        const fs::path folder = path.parent_path();
        if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
            return inMemory("the data folder " + folder.string() + " is a file, not a folder");
        fs::create_directories(folder, ec);
        if (ec)
            return inMemory("cannot create the folder " + folder.string() + " (" + ec.message() + ")");
    }

    std::string reason;
    OpenStatus status = OpenConnection(name, reason);
    if (status == OpenStatus::Ok) {
        m_path = path;
        result.ok = true;
        return result;
    }
    if (status == OpenStatus::Busy)
        return inMemory("the database is in use by another process (" + reason + ")");
    if (!CanWriteAt(path)) {
        // No bad file: a place this process may not write. Whatever is readable is played
        // from memory; the file is neither moved nor touched.
        const bool exists = fs::exists(fs::symlink_status(path, ec));
        std::string why = exists ? "the save cannot be written (read-only file or folder)"
                                 : "the folder " + path.parent_path().string() + " cannot be written";
        std::string readError;
        if (exists && LoadReadOnlyCopy(path, readError)) {
            result.reason = why;
            m_notWritableReason = why;
            Log::Error("[Prefs] " + name + ": " + why + "; its values are read, and this session's changes are kept in memory only");
            return result;
        }
        return inMemory(exists ? why + " and cannot be read (" + readError + ")" : why + " (" + reason + ")");
    }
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
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int value)
{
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
    sqlite3_stmt* s = BeginWrite(key, PrefType::Float);
    if (!s)
        return false;
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    return FinishWrite(s, key);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value)
{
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
    return Step(m_statements->remove, "deleting a key");
}

bool PrefsStore::DeleteAll() { return m_statements && Step(m_statements->removeAll, "deleting every key"); }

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
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("[Prefs] saving (WAL checkpoint) failed: " + ErrorText());
        return false;
    }
    return true;
}
