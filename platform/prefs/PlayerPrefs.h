#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How the store opened by PlayerPrefs::Open keeps its values.
enum class PrefsStore {
    Saved,     // in the file; every write is committed before the call returns
    ReadOnly,  // read from the file; changes are kept for this run only
    InMemory,  // the file could not be used at all; nothing is read or saved
    InUse,     // another program holds the file locked; nothing is read or saved (in memory)
};

/// The game's key-value preference store. Values are typed (int, float, string): a getter returns
/// its default when the key is missing or holds a value of another type. Reads are served from
/// memory; every write is committed to disk before the call returns (or, inside a
/// PrefsTransaction, when the outermost one ends), so a crash or kill right after it loses nothing.
/// A write the disk refuses (the file is busy) is kept and committed with the next write.
/// Main thread only (checked in builds with thread checks). Keys and values are arbitrary byte strings.
class PlayerPrefs {
public:
    /// Opens (creating when needed) `<directoryPath>/prefs.sqlite`, closing any open store first.
    /// The directory is created when missing. A damaged file is moved aside to
    /// `prefs.sqlite.corrupt-<n>` and a fresh store started; when the file cannot be used at all the
    /// error is logged and an in-memory store is used instead. Returns true when the file's values
    /// are in use (saved, or read-only: see OpenedAs).
    static bool Open(const std::string& directoryPath);
    /// How the last Open left the store (InMemory before any Open and after OpenInMemory/Close).
    [[nodiscard]] static PrefsStore OpenedAs();
    /// Opens an empty store that lives in memory only (closing any open store first).
    static void OpenInMemory();
    /// Closes the store, trying once more to commit writes the disk refused. The next call of any
    /// other function opens an in-memory store.
    static void Close();
    /// Closes whatever is open and starts an empty in-memory store (test fixtures call this).
    static void ResetForTests();
    /// Path of the database file in use (also when read-only); empty for an in-memory store.
    [[nodiscard]] static std::string StorePath();

    /// The int stored under `key`, or `defaultValue` when missing or not an int.
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores an int under `key`, replacing any value of any type.
    static void SetInt(std::string_view key, int value);
    /// The float stored under `key`, or `defaultValue` when missing or not a float.
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a float under `key`, replacing any value of any type. NaN and infinities round-trip.
    static void SetFloat(std::string_view key, float value);
    /// The string stored under `key`, or `defaultValue` when missing or not a string.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Stores a string under `key`, replacing any value of any type.
    static void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of any type.
    [[nodiscard]] static bool HasKey(std::string_view key);
    /// Removes `key`; nothing happens when it is missing.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Commits writes the disk refused earlier, if any (every other write is already on disk).
    static void Save();
    /// Number of changes not yet on disk: refused by a busy file, made on a read-only store, or
    /// waiting for the open PrefsTransaction to end.
    [[nodiscard]] static std::size_t UnsavedChanges();

    /// Every entry sorted by key (byte order) as (key, value as text); floats are printed in their
    /// shortest round-trip form (0.5, 1, 1e-07).
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> AllEntries();

private:
    friend class PrefsTransaction;
    static void BeginTransaction();
    static void EndTransaction(bool commit);
};

}  // namespace engine
