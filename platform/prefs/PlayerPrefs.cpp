#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
// A new store is built under this name and renamed into place, so `prefs.sqlite` is never a file
// the game was killed half-way through creating.
constexpr const char* kNewSuffix = ".new";
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};
// Opening may wait for another program a while; a write during play must not hold the frame.
constexpr int kOpenBusyMs = 2000;
constexpr int kWriteBusyMs = 5;

enum class ValueType : int { Int = 0, Float = 1, String = 2, Unreadable = 3 };

struct Value {
    ValueType type = ValueType::Int;
    std::int64_t integer = 0;
    float real = 0.0f;
    std::string text;  // the string; for an unreadable row, its raw text
};

using Values = std::map<std::string, Value, std::less<>>;
// nullopt: the key was deleted.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct Snapshot {
    Values values;
    Changes unsaved;
    bool clearAll = false;
};

struct Store {
    sqlite3* db = nullptr;
    std::string path;  // empty while in memory
    bool readOnly = false;
    PrefsStore openedAs = PrefsStore::InMemory;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    Values values;          // what the game sees
    Changes unsaved;        // changes not on disk yet
    bool clearAll = false;  // a DeleteAll not on disk yet; applies before `unsaved`
    bool failing = false;   // a refused commit was logged; quiet until one succeeds

    int depth = 0;  // open PrefsTransaction scopes
    bool dropTransaction = false;
    Snapshot before;  // state at the outermost transaction's start

    ~Store();
};

void Disconnect(Store& s);
int WriteUnsaved(Store& s);

// Closing at exit commits what is pending (quietly: the log may be gone by now) and folds the
// journal back into the file.
Store::~Store() {
    if (depth == 0 && db != nullptr && !readOnly && (!unsaved.empty() || clearAll))
        WriteUnsaved(*this);
    Disconnect(*this);
}

Store& State() {
    static Store store;
    return store;
}

enum class Outcome { Ok, Damaged, Unusable, Busy, ReadOnly };

struct OpenResult {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that mean the file or its directory may be read but not written.
bool IsReadOnlyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr)
        return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

OpenResult Failure(sqlite3* db, int rc) {
    if (IsDamageCode(rc))
        return {Outcome::Damaged, ErrorText(db, rc)};
    if (IsBusyCode(rc))
        return {Outcome::Busy, ErrorText(db, rc)};
    if (IsReadOnlyCode(rc))
        return {Outcome::ReadOnly, ErrorText(db, rc)};
    return {Outcome::Unusable, ErrorText(db, rc)};
}

void Disconnect(Store& s) {
    s.upsert.reset();
    s.remove.reset();
    s.removeAll.reset();
    if (s.db != nullptr)
        sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.path.clear();
    s.readOnly = false;
    s.failing = false;
}

// Forgets every value and change; the store is then an empty in-memory one.
void Clear(Store& s) {
    Disconnect(s);
    s.values.clear();
    s.unsaved.clear();
    s.clearAll = false;
    s.depth = 0;
    s.dropTransaction = false;
    s.before = {};
    s.openedAs = PrefsStore::InMemory;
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

OpenResult Prepare(sqlite3* db, Statement& out, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc == SQLITE_OK)
        return {};
    // The table exists with another layout: not a store we can use, so treat it as damaged.
    if ((rc & 0xff) == SQLITE_ERROR)
        return {Outcome::Damaged, "unexpected table layout: " + ErrorText(db, rc)};
    return Failure(db, rc);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return data != nullptr ? std::string(data, static_cast<size_t>(size)) : std::string();
}

// A row as the game reads it; a row whose value does not match its type reads as no type at all.
Value RowValue(sqlite3_stmt* st) {
    Value v;
    int type = sqlite3_column_int(st, 1);
    int column = sqlite3_column_type(st, 2);
    if (type == static_cast<int>(ValueType::Int) && column == SQLITE_INTEGER) {
        v.type = ValueType::Int;
        v.integer = sqlite3_column_int64(st, 2);
    } else if (type == static_cast<int>(ValueType::Float) &&
               (column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL)) {
        v.type = ValueType::Float;
        // SQLite stores NaN as NULL.
        v.real = column == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(st, 2));
    } else if (type == static_cast<int>(ValueType::String) &&
               (column == SQLITE_TEXT || column == SQLITE_BLOB)) {
        v.type = ValueType::String;
        v.text = ColumnText(st, 2);
    } else {
        v.type = ValueType::Unreadable;
        v.text = ColumnText(st, 2);
    }
    return v;
}

OpenResult Load(sqlite3* db, Values& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR)
            return {Outcome::Damaged, "unexpected table layout: " + ErrorText(db, rc)};
        return Failure(db, rc);
    }
    Values values;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        values.insert_or_assign(ColumnText(raw, 0), RowValue(raw));
    if (rc != SQLITE_DONE)
        return Failure(db, rc);
    out = std::move(values);
    return {};
}

// Opens `file` for writing with the layout the store needs, and reads its values into `values`.
// On failure the caller disconnects.
OpenResult Connect(Store& s, const std::string& file, Values& values) {
    int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return Failure(s.db, rc);
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, kOpenBusyMs);
    // SQLite quietly opens a file it may not write read-only; writes would then fail one by one.
    if (sqlite3_db_readonly(s.db, "main") == 1)
        return {Outcome::ReadOnly, "the file is read-only"};
    // WAL with a full sync on every commit: each write is durable when the call returns.
    if (auto r = Exec(s.db, "PRAGMA journal_mode=WAL"); r.outcome != Outcome::Ok)
        return r;
    if (auto r = Exec(s.db, "PRAGMA synchronous=FULL"); r.outcome != Outcome::Ok)
        return r;
    if (auto r = QuickCheck(s.db); r.outcome != Outcome::Ok)
        return r;
    if (auto r = Load(s.db, values); r.outcome != Outcome::Ok)
        return r;
    const std::pair<Statement*, const char*> statements[] = {
        {&s.upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        if (auto r = Prepare(s.db, *statement, sql); r.outcome != Outcome::Ok)
            return r;
    }
    sqlite3_busy_timeout(s.db, kWriteBusyMs);
    s.path = file;
    return {};
}

// `path` as an SQLite URI, so options can follow it.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Reads the values of a store that may not be written. A journal-mode store in a directory we may
// not write can only be read as unchanging, which is safe when no journal is left beside it.
OpenResult ReadOnlyLoad(const std::string& file, Values& values) {
    std::vector<std::string> uris{FileUri(file) + "?mode=ro"};
    if (!Exists(file + "-wal") && !Exists(file + "-journal"))
        uris.push_back(FileUri(file) + "?immutable=1");
    OpenResult result;
    for (const auto& uri : uris) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kOpenBusyMs);
            result = QuickCheck(db);
            if (result.outcome == Outcome::Ok)
                result = Load(db, values);
        } else {
            result = Failure(db, rc);
        }
        sqlite3_close_v2(db);
        if (result.outcome == Outcome::Ok || result.outcome == Outcome::Damaged ||
            result.outcome == Outcome::Busy) {
            return result;
        }
    }
    return result;
}

void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void RemoveWithCompanions(const std::string& file) {
    std::remove(file.c_str());
    for (const char* suffix : kCompanionSuffixes)
        std::remove((file + suffix).c_str());
}

// Builds an empty store beside `file` and renames it into place.
OpenResult Create(const std::string& file) {
    std::string fresh = file + kNewSuffix;
    RemoveWithCompanions(fresh);  // left by a run killed while creating
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result;
    if (rc != SQLITE_OK) {
        result = Failure(db, rc);
    } else {
        sqlite3_extended_result_codes(db, 1);
        result = Exec(db, "PRAGMA journal_mode=WAL");
        if (result.outcome == Outcome::Ok)
            result = Exec(db,
                          "CREATE TABLE IF NOT EXISTS prefs ("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    }
    // Closing the only connection folds the journal into the file, so the file alone is the store.
    sqlite3_close_v2(db);
    if (result.outcome == Outcome::Ok && Exists(fresh + "-wal"))
        result = {Outcome::Unusable, "the new store kept its journal"};
    if (result.outcome == Outcome::Ok && std::rename(fresh.c_str(), file.c_str()) != 0)
        result = {Outcome::Unusable, std::string("cannot rename the new store: ") + std::strerror(errno)};
    if (result.outcome != Outcome::Ok) {
        RemoveWithCompanions(fresh);
        if (result.outcome == Outcome::ReadOnly)
            result.outcome = Outcome::Unusable;  // nothing to read: the directory is not ours to write
        return result;
    }
    SyncDirectory(fs::path(file).parent_path().string());
    return {};
}

// Looks at the file before SQLite does, so a file that is plainly not a database is never written to.
OpenResult Precheck(const std::string& file, bool& missing) {
    missing = false;
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        missing = true;
        return {};
    }
    if (ec)
        return {Outcome::Unusable, ec.message()};
    if (status.type() != fs::file_type::regular)
        return {Outcome::Unusable, "not a regular file"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {Outcome::Unusable, std::string("cannot read the file: ") + std::strerror(errno)};
    std::string header(kSqliteHeader.size(), '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.gcount() == 0)
        return {Outcome::Damaged, "the file is empty"};
    if (in.gcount() != static_cast<std::streamsize>(header.size()) || header != kSqliteHeader)
        return {Outcome::Damaged, "not an SQLite database"};
    return {};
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

// Moves the damaged file (and its journal files, or only those when it is gone) to the first free
// `<file>.corrupt-<n>`.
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
        if (!Exists(file))
            return target;  // only the journal files were left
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

void UseMemory(Store& s, PrefsStore as) {
    Disconnect(s);
    s.unsaved.clear();
    s.clearAll = false;
    s.openedAs = as;
}

// Creates the store at `file` and connects to it; every value in memory is then unsaved.
bool CreateAndConnect(Store& s, const std::string& file) {
    Values loaded;
    OpenResult r = Create(file);
    if (r.outcome == Outcome::Ok)
        r = Connect(s, file, loaded);
    if (r.outcome != Outcome::Ok) {
        Debug::LogError("PlayerPrefs: cannot open '" + file + "' (" + r.reason + ")" + kInMemoryNote);
        UseMemory(s, PrefsStore::InMemory);
        return false;
    }
    s.openedAs = PrefsStore::Saved;
    s.unsaved.clear();
    s.clearAll = false;
    for (const auto& [key, value] : s.values)
        s.unsaved.emplace(key, value);
    return true;
}

// Moves a damaged file aside and starts a fresh store in its place, keeping the values in memory
// (they are written to the fresh store); logs what happened.
bool ReplaceDamaged(Store& s, const std::string& file, const std::string& reason) {
    Disconnect(s);
    std::string error;
    auto moved = MoveAside(file, error);
    if (!moved) {
        Debug::LogError("PlayerPrefs: '" + file + "' is damaged (" + reason +
                        ") and could not be moved aside (" + error + ")" + kInMemoryNote);
        UseMemory(s, PrefsStore::InMemory);
        return false;
    }
    Debug::LogError("PlayerPrefs: '" + file + "' is damaged (" + reason + "); moved it to '" + *moved +
                    "' and started " + (s.values.empty() ? "an empty store" : "a new store"));
    return CreateAndConnect(s, file);
}

bool OpenReadOnly(Store& s, const std::string& file, const std::string& why) {
    Values loaded;
    OpenResult r = ReadOnlyLoad(file, loaded);
    if (r.outcome == Outcome::Damaged) {
        Debug::LogError("PlayerPrefs: '" + file + "' is damaged (" + r.reason + ") and cannot be replaced (" +
                        why + ")" + kInMemoryNote);
        UseMemory(s, PrefsStore::InMemory);
        return false;
    }
    if (r.outcome != Outcome::Ok) {
        Debug::LogError("PlayerPrefs: cannot open '" + file + "' (" + why + "; " + r.reason + ")" +
                        kInMemoryNote);
        UseMemory(s, r.outcome == Outcome::Busy ? PrefsStore::InUse : PrefsStore::InMemory);
        return false;
    }
    s.values = std::move(loaded);
    s.path = file;
    s.readOnly = true;
    s.openedAs = PrefsStore::ReadOnly;
    Debug::LogWarning("PlayerPrefs: '" + file + "' is read-only (" + why +
                      "); saved values are read, changes are kept for this run and will not be saved");
    return true;
}

bool OpenFile(Store& s, const std::string& file) {
    bool missing = false;
    OpenResult r = Precheck(file, missing);
    if (r.outcome == Outcome::Ok && missing) {
        // A journal left without its store must not be taken for the new store's journal.
        bool orphans = false;
        for (const char* suffix : kCompanionSuffixes)
            orphans = orphans || Exists(file + suffix);
        if (orphans) {
            std::string error;
            auto moved = MoveAside(file, error);
            if (!moved) {
                Debug::LogError("PlayerPrefs: '" + file +
                                "' is missing but its journal is there and could not be moved aside (" +
                                error + ")" + kInMemoryNote);
                UseMemory(s, PrefsStore::InMemory);
                return false;
            }
            Debug::LogError("PlayerPrefs: '" + file + "' is missing but its journal is there; moved it to '" +
                            *moved + "-...' and started an empty store");
        }
        return CreateAndConnect(s, file);
    }
    Values loaded;
    if (r.outcome == Outcome::Ok)
        r = Connect(s, file, loaded);
    if (r.outcome == Outcome::Ok) {
        s.values = std::move(loaded);
        s.openedAs = PrefsStore::Saved;
        return true;
    }
    Disconnect(s);
    switch (r.outcome) {
        case Outcome::Damaged:
            return ReplaceDamaged(s, file, r.reason);
        case Outcome::ReadOnly:
            return OpenReadOnly(s, file, r.reason);
        case Outcome::Busy:
            Debug::LogError("PlayerPrefs: '" + file + "' is in use by another program (" + r.reason + ")" +
                            kInMemoryNote);
            UseMemory(s, PrefsStore::InUse);
            return false;
        default:
            Debug::LogError("PlayerPrefs: cannot open '" + file + "' (" + r.reason + ")" + kInMemoryNote);
            UseMemory(s, PrefsStore::InMemory);
            return false;
    }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* st, const Value& v) {
    switch (v.type) {
        case ValueType::Int:
            sqlite3_bind_int64(st, 3, v.integer);
            break;
        case ValueType::Float:
            sqlite3_bind_double(st, 3, static_cast<double>(v.real));
            break;
        default:
            BindText(st, 3, v.text);
            break;
    }
}

int StepOnce(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes every unsaved change in one SQLite transaction. Returns an SQLite code.
int WriteUnsaved(Store& s) {
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    if (s.clearAll)
        rc = StepOnce(s.removeAll.get());
    for (auto it = s.unsaved.begin(); rc == SQLITE_OK && it != s.unsaved.end(); ++it) {
        const auto& [key, value] = *it;
        if (value) {
            sqlite3_stmt* st = s.upsert.get();
            BindText(st, 1, key);
            sqlite3_bind_int(st, 2, static_cast<int>(value->type));
            BindValue(st, *value);
            rc = StepOnce(st);
        } else {
            sqlite3_stmt* st = s.remove.get();
            BindText(st, 1, key);
            rc = StepOnce(st);
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(s.db) == 0)
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

std::size_t UnsavedCount(const Store& s) {
    return s.unsaved.size() + (s.clearAll ? 1 : 0);
}

// Commits what is unsaved, unless a transaction is open or the store cannot be written.
void Flush(Store& s) {
    if (s.depth > 0 || UnsavedCount(s) == 0 || s.readOnly)
        return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (s.db == nullptr) {
            s.unsaved.clear();  // in memory: nothing to save to
            s.clearAll = false;
            return;
        }
        int rc = WriteUnsaved(s);
        if (rc == SQLITE_OK) {
            s.unsaved.clear();
            s.clearAll = false;
            s.failing = false;
            return;
        }
        if (IsDamageCode(rc)) {
            std::string file = s.path;
            if (!ReplaceDamaged(s, file, ErrorText(s.db, rc)))
                return;
            continue;
        }
        if (!s.failing) {
            Debug::LogError("PlayerPrefs: could not save " + std::to_string(UnsavedCount(s)) +
                            " change(s) (" + ErrorText(s.db, rc) +
                            "); they are kept and saved with the next change");
            s.failing = true;
        }
        return;
    }
}

void Change(std::string_view key, std::optional<Value> value) {
    Store& s = State();
    if (value) {
        s.values.insert_or_assign(std::string(key), *value);
    } else if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
    } else {
        return;  // memory mirrors the file plus what is unsaved, so there is nothing to delete
    }
    s.unsaved.insert_or_assign(std::string(key), std::move(value));
    Flush(s);
}

const Value* Find(std::string_view key) {
    Store& s = State();
    auto it = s.values.find(key);
    return it != s.values.end() ? &it->second : nullptr;
}

std::string FloatText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& directoryPath) {
    AssertMainThread("PlayerPrefs.Open");
    Store& s = State();
    Flush(s);
    Clear(s);
    if (directoryPath.empty()) {
        Debug::LogError(std::string("PlayerPrefs: no data directory given") + kInMemoryNote);
        return false;
    }
    fs::path dir(directoryPath);
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (status.type() != fs::file_type::not_found && !ec && status.type() != fs::file_type::directory) {
        Debug::LogError("PlayerPrefs: cannot use data directory '" + directoryPath + "' (not a directory)" +
                        kInMemoryNote);
        return false;
    }
    ec.clear();
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot create data directory '" + directoryPath + "' (" + ec.message() +
                        ")" + kInMemoryNote);
        return false;
    }
    return OpenFile(s, (dir / kFileName).string());
}

PrefsStore PlayerPrefs::OpenedAs() {
    AssertMainThread("PlayerPrefs.OpenedAs");
    return State().openedAs;
}

void PlayerPrefs::OpenInMemory() {
    AssertMainThread("PlayerPrefs.OpenInMemory");
    Store& s = State();
    Flush(s);
    Clear(s);
}

void PlayerPrefs::Close() {
    AssertMainThread("PlayerPrefs.Close");
    Store& s = State();
    Flush(s);
    if (!s.readOnly && s.db != nullptr && UnsavedCount(s) > 0) {
        Debug::LogError("PlayerPrefs: closing with " + std::to_string(UnsavedCount(s)) +
                        " change(s) that could not be saved");
    }
    Clear(s);
}

void PlayerPrefs::ResetForTests() {
    AssertMainThread("PlayerPrefs.ResetForTests");
    Clear(State());
}

std::string PlayerPrefs::StorePath() {
    AssertMainThread("PlayerPrefs.StorePath");
    return State().path;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    AssertMainThread("PlayerPrefs.GetInt");
    const Value* v = Find(key);
    if (v == nullptr || v->type != ValueType::Int)
        return defaultValue;
    return static_cast<int>(v->integer);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    AssertMainThread("PlayerPrefs.SetInt");
    Value v;
    v.type = ValueType::Int;
    v.integer = value;
    Change(key, std::move(v));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    AssertMainThread("PlayerPrefs.GetFloat");
    const Value* v = Find(key);
    if (v == nullptr || v->type != ValueType::Float)
        return defaultValue;
    return v->real;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    AssertMainThread("PlayerPrefs.SetFloat");
    Value v;
    v.type = ValueType::Float;
    v.real = value;
    Change(key, std::move(v));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    AssertMainThread("PlayerPrefs.GetString");
    const Value* v = Find(key);
    if (v == nullptr || v->type != ValueType::String)
        return std::string(defaultValue);
    return v->text;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    AssertMainThread("PlayerPrefs.SetString");
    Value v;
    v.type = ValueType::String;
    v.text = std::string(value);
    Change(key, std::move(v));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    AssertMainThread("PlayerPrefs.HasKey");
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    AssertMainThread("PlayerPrefs.DeleteKey");
    Change(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    AssertMainThread("PlayerPrefs.DeleteAll");
    Store& s = State();
    s.values.clear();
    s.unsaved.clear();
    s.clearAll = true;
    Flush(s);
}

void PlayerPrefs::Save() {
    AssertMainThread("PlayerPrefs.Save");
    Flush(State());
}

std::size_t PlayerPrefs::UnsavedChanges() {
    AssertMainThread("PlayerPrefs.UnsavedChanges");
    const Store& s = State();
    return s.db == nullptr && !s.readOnly ? 0 : UnsavedCount(s);
}

std::vector<std::pair<std::string, std::string>> PlayerPrefs::AllEntries() {
    AssertMainThread("PlayerPrefs.AllEntries");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, v] : State().values) {
        switch (v.type) {
            case ValueType::Int:
                entries.emplace_back(key, std::to_string(v.integer));
                break;
            case ValueType::Float:
                entries.emplace_back(key, FloatText(v.real));
                break;
            default:
                entries.emplace_back(key, v.text);
                break;
        }
    }
    return entries;
}

void PlayerPrefs::BeginTransaction() {
    AssertMainThread("PrefsTransaction");
    Store& s = State();
    if (s.depth++ == 0) {
        s.dropTransaction = false;
        s.before = {s.values, s.unsaved, s.clearAll};
    }
}

void PlayerPrefs::EndTransaction(bool commit) {
    AssertMainThread("PrefsTransaction");
    Store& s = State();
    if (s.depth == 0)
        return;  // the store was reset inside the scope
    if (!commit)
        s.dropTransaction = true;
    if (--s.depth > 0)
        return;
    if (s.dropTransaction) {
        s.values = std::move(s.before.values);
        s.unsaved = std::move(s.before.unsaved);
        s.clearAll = s.before.clearAll;
    }
    s.before = {};
    s.dropTransaction = false;
    Flush(s);
}

}  // namespace engine
