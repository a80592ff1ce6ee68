#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

enum class ValueType : int { Int = 0, Float = 1, String = 2 };

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct Store {
    sqlite3* db = nullptr;
    std::string path;  // empty while in memory
    Statement select;
    Statement upsert;
    Statement exists;
    Statement remove;
    Statement removeAll;
    Statement all;
    bool failing = false;  // a failure was logged; stay quiet until an operation succeeds again

    ~Store();
};

void Disconnect(Store& s);

// Closing at exit folds the journal back into the file (the data is safe either way).
Store::~Store() {
    Disconnect(*this);
}

Store& State() {
    static Store store;
    return store;
}

enum class Outcome { Ok, Damaged, Unusable };

struct OpenResult {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr)
        return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

OpenResult Failure(sqlite3* db, int rc) {
    return {IsDamageCode(rc) ? Outcome::Damaged : Outcome::Unusable, ErrorText(db, rc)};
}

void Disconnect(Store& s) {
    s.select.reset();
    s.upsert.reset();
    s.exists.reset();
    s.remove.reset();
    s.removeAll.reset();
    s.all.reset();
    if (s.db != nullptr)
        sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.path.clear();
    s.failing = false;
}

OpenResult Exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return Failure(db, rc);
    return {};
}

// The check's report spans lines; the log wants one short line.
std::string OneLine(std::string text) {
    constexpr size_t kMaxLength = 200;
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    if (text.size() > kMaxLength)
        text = text.substr(0, kMaxLength) + "...";
    return text;
}

OpenResult QuickCheck(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK)
        return Failure(db, rc);
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string result = text != nullptr ? text : "";
        if (result != "ok")
            return {Outcome::Damaged, "integrity check failed: " + OneLine(result)};
        return {};
    }
    if (rc == SQLITE_DONE)
        return {};
    return Failure(db, rc);
}

OpenResult Prepare(Store& s, Statement& out, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc == SQLITE_OK)
        return {};
    // The table exists with another layout: not a store we can use, so treat it as damaged.
    if ((rc & 0xff) == SQLITE_ERROR)
        return {Outcome::Damaged, "unexpected table layout: " + ErrorText(s.db, rc)};
    return Failure(s.db, rc);
}

// Opens `file` (empty: in memory) with the layout the store needs. On failure the caller disconnects.
OpenResult Connect(Store& s, const std::string& file) {
    bool memory = file.empty();
    int rc = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &s.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return Failure(s.db, rc);
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, 2000);
    if (!memory) {
        // SQLite quietly opens a file it may not write read-only; writes would then fail one by one.
        if (sqlite3_db_readonly(s.db, "main") == 1)
            return {Outcome::Unusable, "the file is read-only"};
        // WAL with a full sync on every commit: each write is durable when the call returns.
        if (auto r = Exec(s.db, "PRAGMA journal_mode=WAL"); r.outcome != Outcome::Ok)
            return r;
        if (auto r = Exec(s.db, "PRAGMA synchronous=FULL"); r.outcome != Outcome::Ok)
            return r;
        if (auto r = QuickCheck(s.db); r.outcome != Outcome::Ok)
            return r;
    }
    if (auto r = Exec(s.db,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        r.outcome != Outcome::Ok) {
        return r;
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&s.select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&s.upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&s.exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.removeAll, "DELETE FROM prefs"},
        {&s.all, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        if (auto r = Prepare(s, *statement, sql); r.outcome != Outcome::Ok)
            return r;
    }
    s.path = file;
    return {};
}

void ConnectMemory(Store& s) {
    Disconnect(s);
    if (Connect(s, "").outcome != Outcome::Ok)
        Disconnect(s);
}

// Looks at the file before SQLite does, so a file that is plainly not a database is never written to.
OpenResult Precheck(const std::string& file) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found)
        return {};
    if (ec)
        return {Outcome::Unusable, ec.message()};
    if (status.type() != fs::file_type::regular)
        return {Outcome::Unusable, "not a regular file"};
    auto size = fs::file_size(file, ec);
    if (ec)
        return {Outcome::Unusable, ec.message()};
    if (size == 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {Outcome::Unusable, std::string("cannot read the file: ") + std::strerror(errno)};
    std::string header(kSqliteHeader.size(), '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.gcount() != static_cast<std::streamsize>(header.size()) || header != kSqliteHeader) {
        return {Outcome::Damaged, "not an SQLite database"};
    }
    return {};
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS)
        return err;
    // The file system cannot refuse atomically; check first (only this process writes here).
    if (Exists(to))
        return EEXIST;
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return 0;
    return errno;
}

// Moves the damaged file (and its journal files) to the first free `<file>.corrupt-<n>`.
std::optional<std::string> MoveAside(const std::string& file, std::string& error) {
    for (int n = 1; n <= 100000; ++n) {
        std::string target = file + ".corrupt-" + std::to_string(n);
        bool taken = Exists(target);
        for (const char* suffix : kCompanionSuffixes)
            taken = taken || Exists(target + suffix);
        if (taken)
            continue;
        // Journal files first: a fresh store must never pick up the old one's journal.
        for (const char* suffix : kCompanionSuffixes) {
            if (!Exists(file + suffix))
                continue;
            if (int err = RenameNoReplace(file + suffix, target + suffix); err != 0) {
                error = "cannot move " + file + suffix + ": " + std::strerror(err);
                return std::nullopt;
            }
        }
        if (int err = RenameNoReplace(file, target); err != 0) {
            error = std::strerror(err);
            return std::nullopt;
        }
        return target;
    }
    error = "no free name for the moved file";
    return std::nullopt;
}

constexpr const char* kInMemoryNote = "; preferences are kept in memory and will not be saved";

// Moves a damaged file aside and starts a fresh store in its place; logs what happened.
bool ReplaceDamaged(Store& s, const std::string& file, const std::string& reason) {
    Disconnect(s);
    std::string error;
    auto moved = MoveAside(file, error);
    if (!moved) {
        Debug::LogError("PlayerPrefs: '" + file + "' is damaged (" + reason +
                        ") and could not be moved aside (" + error + ")" + kInMemoryNote);
        ConnectMemory(s);
        return false;
    }
    Debug::LogError("PlayerPrefs: '" + file + "' is damaged (" + reason + "); moved it to '" + *moved +
                    "' and started an empty store");
    OpenResult r = Connect(s, file);
    if (r.outcome == Outcome::Ok)
        return true;
    Disconnect(s);
    Debug::LogError("PlayerPrefs: cannot open '" + file + "' (" + r.reason + ")" + kInMemoryNote);
    ConnectMemory(s);
    return false;
}

bool OpenFile(Store& s, const std::string& file) {
    OpenResult r = Precheck(file);
    if (r.outcome == Outcome::Ok)
        r = Connect(s, file);
    if (r.outcome == Outcome::Ok)
        return true;
    Disconnect(s);
    if (r.outcome == Outcome::Damaged)
        return ReplaceDamaged(s, file, r.reason);
    Debug::LogError("PlayerPrefs: cannot open '" + file + "' (" + r.reason + ")" + kInMemoryNote);
    ConnectMemory(s);
    return false;
}

// The open store; an in-memory one when nothing was opened.
Store& Ready() {
    Store& s = State();
    if (s.db == nullptr)
        ConnectMemory(s);
    return s;
}

enum class Step { Row, Done, Failed, Retry };

// Reports a failed step. A damaged file found during play is replaced like one found at open;
// then the caller may retry once on the fresh store.
Step OnFailure(Store& s, int rc, std::string_view what) {
    if (IsDamageCode(rc) && !s.path.empty()) {
        std::string file = s.path;
        std::string reason = ErrorText(s.db, rc);
        return ReplaceDamaged(s, file, reason) ? Step::Retry : Step::Failed;
    }
    if (!s.failing) {
        Debug::LogError("PlayerPrefs: could not " + std::string(what) + ": " + ErrorText(s.db, rc));
        s.failing = true;
    }
    return Step::Failed;
}

std::string Quoted(std::string_view what, std::string_view key) {
    return std::string(what) + " '" + std::string(key) + "'";
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return data != nullptr ? std::string(data, static_cast<size_t>(size)) : std::string();
}

// Runs a statement bound by `bind`; `onRow` sees each row. Returns false when it failed.
// `what` names the operation for the error line, e.g. "write 'coins'".
template <class Bind, class OnRow>
bool Run(Statement Store::*which, const std::string& what, Bind bind, OnRow onRow) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Store& s = Ready();
        if (s.db == nullptr)
            return false;
        sqlite3_stmt* statement = (s.*which).get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        bind(statement);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            onRow(statement);
        sqlite3_reset(statement);
        if (rc == SQLITE_DONE) {
            s.failing = false;
            return true;
        }
        if (OnFailure(s, rc, what) != Step::Retry)
            return false;
    }
    return false;
}

struct Found {
    bool present = false;
    ValueType type = ValueType::Int;
    int columnType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;
};

Found Lookup(std::string_view key) {
    Found found;
    Run(
        &Store::select, Quoted("read", key), [&](sqlite3_stmt* st) { BindText(st, 1, key); },
        [&](sqlite3_stmt* st) {
            found.present = true;
            found.type = static_cast<ValueType>(sqlite3_column_int(st, 0));
            found.columnType = sqlite3_column_type(st, 1);
            found.integer = sqlite3_column_int64(st, 1);
            found.real = sqlite3_column_double(st, 1);
            if (found.columnType == SQLITE_TEXT || found.columnType == SQLITE_BLOB)
                found.text = ColumnText(st, 1);
        });
    return found;
}

template <class BindValue>
void Write(std::string_view key, ValueType type, BindValue bindValue) {
    Run(
        &Store::upsert, Quoted("write", key),
        [&](sqlite3_stmt* st) {
            BindText(st, 1, key);
            sqlite3_bind_int(st, 2, static_cast<int>(type));
            bindValue(st);
        },
        [](sqlite3_stmt*) {});
}

std::string FloatText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float FloatOf(const Found& found) {
    // SQLite stores NaN as NULL.
    if (found.columnType == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(found.real);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& directoryPath) {
    AssertMainThread("PlayerPrefs.Open");
    Store& s = State();
    Disconnect(s);
    if (directoryPath.empty()) {
        Debug::LogError(std::string("PlayerPrefs: no data directory given") + kInMemoryNote);
        ConnectMemory(s);
        return false;
    }
    fs::path dir(directoryPath);
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (status.type() != fs::file_type::not_found && !ec && status.type() != fs::file_type::directory) {
        Debug::LogError("PlayerPrefs: cannot use data directory '" + directoryPath + "' (not a directory)" +
                        kInMemoryNote);
        ConnectMemory(s);
        return false;
    }
    ec.clear();
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot create data directory '" + directoryPath + "' (" + ec.message() +
                        ")" + kInMemoryNote);
        ConnectMemory(s);
        return false;
    }
    return OpenFile(s, (dir / kFileName).string());
}

void PlayerPrefs::OpenInMemory() {
    AssertMainThread("PlayerPrefs.OpenInMemory");
    ConnectMemory(State());
}

void PlayerPrefs::Close() {
    AssertMainThread("PlayerPrefs.Close");
    Disconnect(State());
}

void PlayerPrefs::ResetForTests() {
    AssertMainThread("PlayerPrefs.ResetForTests");
    ConnectMemory(State());
}

std::string PlayerPrefs::StorePath() {
    AssertMainThread("PlayerPrefs.StorePath");
    return State().path;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    AssertMainThread("PlayerPrefs.GetInt");
    Found found = Lookup(key);
    if (!found.present || found.type != ValueType::Int || found.columnType != SQLITE_INTEGER)
        return defaultValue;
    return static_cast<int>(found.integer);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    AssertMainThread("PlayerPrefs.SetInt");
    Write(key, ValueType::Int, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    AssertMainThread("PlayerPrefs.GetFloat");
    Found found = Lookup(key);
    if (!found.present || found.type != ValueType::Float)
        return defaultValue;
    if (found.columnType == SQLITE_TEXT || found.columnType == SQLITE_BLOB)
        return defaultValue;
    return FloatOf(found);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    AssertMainThread("PlayerPrefs.SetFloat");
    Write(key, ValueType::Float,
          [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, static_cast<double>(value)); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    AssertMainThread("PlayerPrefs.GetString");
    Found found = Lookup(key);
    if (!found.present || found.type != ValueType::String)
        return std::string(defaultValue);
    if (found.columnType != SQLITE_TEXT && found.columnType != SQLITE_BLOB)
        return std::string(defaultValue);
    return found.text;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    AssertMainThread("PlayerPrefs.SetString");
    Write(key, ValueType::String, [&](sqlite3_stmt* st) { BindText(st, 3, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    AssertMainThread("PlayerPrefs.HasKey");
    bool present = false;
    Run(
        &Store::exists, Quoted("read", key), [&](sqlite3_stmt* st) { BindText(st, 1, key); },
        [&](sqlite3_stmt*) { present = true; });
    return present;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    AssertMainThread("PlayerPrefs.DeleteKey");
    Run(
        &Store::remove, Quoted("delete", key), [&](sqlite3_stmt* st) { BindText(st, 1, key); },
        [](sqlite3_stmt*) {});
}

void PlayerPrefs::DeleteAll() {
    AssertMainThread("PlayerPrefs.DeleteAll");
    Run(
        &Store::removeAll, "delete all keys", [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {});
}

void PlayerPrefs::Save() {
    AssertMainThread("PlayerPrefs.Save");
    (void)Ready();
}

std::vector<std::pair<std::string, std::string>> PlayerPrefs::AllEntries() {
    AssertMainThread("PlayerPrefs.AllEntries");
    std::vector<std::pair<std::string, std::string>> entries;
    Run(
        &Store::all, "list the keys", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* st) {
            std::string key = ColumnText(st, 0);
            auto type = static_cast<ValueType>(sqlite3_column_int(st, 1));
            int columnType = sqlite3_column_type(st, 2);
            std::string text;
            switch (type) {
                case ValueType::Int:
                    text = std::to_string(sqlite3_column_int64(st, 2));
                    break;
                case ValueType::Float:
                    text = columnType == SQLITE_NULL
                               ? FloatText(std::numeric_limits<float>::quiet_NaN())
                               : FloatText(static_cast<float>(sqlite3_column_double(st, 2)));
                    break;
                default:
                    text = ColumnText(st, 2);
                    break;
            }
            entries.emplace_back(std::move(key), std::move(text));
        });
    return entries;
}

}  // namespace engine
