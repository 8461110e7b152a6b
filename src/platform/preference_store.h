#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace dt {

class Log;

// The game's only persistent state: coins, mode, level, unlocks, settings.
//
// Reads come from memory; every write goes straight through to SQLite so an
// acknowledged write survives the process being killed.
//
// A key holds one typed value. Reading an absent key, or a key that holds
// another type, gives 0, 0.0f or "". Writing with another type replaces the
// value. Keys are exact and case-sensitive.
//
// File: <directory>/preferences.sqlite3, WAL journal, one table:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
//   type 1 = int     value INTEGER, the int itself
//   type 2 = float   value INTEGER, the float's 32-bit pattern as a signed int
//                    (exact for every float, NaN and -0 included)
//   type 3 = string  value TEXT
//
// A damaged file (not a database, failed quick_check, wrong table, bad rows) is
// renamed to preferences.sqlite3.damaged-<UTC time> (with its -wal and -shm)
// and play starts from defaults; so is an empty file beside a non-empty -wal.
// A journal left by a write cut short is rolled back and the file used. A file
// that is only locked or unreachable is left alone. If no file can be used the
// store keeps values in memory only. A -wal deleted under the running game is
// noticed at the next write or checkpoint, logged, and folded into the file.
// A file that can be read but not written (a read-only file system) is played
// with as saved. Each of these says so in one log line; nothing is thrown.
// A write that fails on disk (or finds no file to go to) still changes the
// value in memory; the first failure in a row logs one line, and the values
// are saved with the next write or checkpoint that finds the file writable.
class PreferenceStore {
public:
    PreferenceStore(std::filesystem::path directory, Log& log);
    // No file at all; for tests of other components.
    static PreferenceStore inMemory(Log& log);

    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    // The reference stays valid until the next write to the same key.
    const std::string& getString(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // False when writes only live until the process ends.
    bool persistent() const { return disk_ != nullptr; }

    // Folds the -wal into the main file, so losing the -wal loses little.
    // Writes do it every few dozen; the engine also does it on scene loads.
    // A store that could not write tries here again.
    void checkpoint();
    // Folds the whole -wal into the main file and empties it, so the main
    // file alone holds every write; for when the process may be killed next.
    void foldIntoMainFile();

private:
    using Value = std::variant<int, float, std::string>;
    struct Hash {
        using is_transparent = void;
        // Deliberately not noexcept: libstdc++ then keeps each key's hash in its
        // node, so a lookup never rehashes stored keys while walking a bucket.
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    struct Disk;

    explicit PreferenceStore(Log& log);
    Value& slot(std::string_view key);
    void save(std::string_view key, const Value& value);
    bool readUnwritable(const std::filesystem::path& file);
    void saveUnsaved();
    void reopen();
    void recoverLostWal();

    Values values_;
    std::unique_ptr<Disk> disk_;
    Log* log_;
    // The file to open once it can be, when it could not be.
    std::optional<std::filesystem::path> reopenFile_;
    // Written in memory only, to be saved when the file takes writes again.
    std::set<std::string, std::less<>> unsaved_;
    bool outageSaid_ = false;
};

} // namespace dt
