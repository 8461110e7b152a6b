#include "platform/preference_store.h"

#include "platform/log.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace dt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "preferences.sqlite3";

// Stored in the type column; never renumber, files in the field use them.
constexpr int kIntType = 1;
constexpr int kFloatType = 2;
constexpr int kStringType = 3;

// Long enough to ride out a checkpoint by another connection, short enough not
// to freeze a frame for long if something else holds the file.
constexpr int kBusyTimeoutMs = 100;

// A hot journal is a transaction cut short (the game killed mid-write): a
// read-write connection rolls it back, after which the file is as good as ever.
enum class Failure { None, Damaged, Unavailable, HotJournal };

// Writes between checkpoints: bounds what a lost -wal can take with it.
constexpr int kWritesPerCheckpoint = 32;

struct Attempt {
    Failure failure = Failure::None;
    std::string reason;
};

// Only these say the file itself is bad. Anything else (locked, permissions,
// disk trouble) may pass, so the file is left alone rather than thrown away.
bool isDamage(int code)
{
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

Attempt sqliteFailure(sqlite3* db, int code, const char* what)
{
    if (code == SQLITE_READONLY_ROLLBACK)
        return {Failure::HotJournal, std::string(what) + ": a hot journal needs rolling back"};
    return {isDamage(code) ? Failure::Damaged : Failure::Unavailable,
            std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// An empty string_view may carry a null pointer, which SQLite would store as NULL.
const char* textOf(std::string_view text) { return text.data() ? text.data() : ""; }

// Integrity reports span many lines; the log gets one, and a short one.
std::string oneLine(std::string text)
{
    constexpr std::size_t kLimit = 160;
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    if (text.size() > kLimit)
        text = text.substr(0, kLimit) + "...";
    return text;
}

std::string utcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix)
{
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// Counts dangling symlinks too, so nothing in the way gets renamed over.
bool present(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the file and its WAL companions out of the way; gives where it went,
// or sets error when the file could not be fully moved.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error)
{
    const std::string base = ".damaged-" + utcStamp();
    fs::path target = withSuffix(file, base);
    // Never overwrite an earlier damaged copy, it may be the one someone wants back.
    for (int n = 2; present(target) || present(withSuffix(target, "-wal")) || present(withSuffix(target, "-shm")); ++n)
        target = withSuffix(file, base + "." + std::to_string(n));

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A stale WAL next to a fresh file would be replayed into it, so it must go too.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = withSuffix(file, companion);
        if (!present(from))
            continue;
        fs::rename(from, withSuffix(target, companion), ec);
        if (ec) {
            error = "moved the file to " + target.string() + " but not its " + companion + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

std::uintmax_t sizeOf(const fs::path& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// "file:" and the path, with every byte a URI could misread escaped.
std::string fileUri(const fs::path& file)
{
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            constexpr const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

} // namespace

struct PreferenceStore::Disk {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    fs::path file;
    int writesSinceCheckpoint = 0;

    Disk() = default;
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    ~Disk()
    {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }

    // Opens or creates the file, filling values from it. On failure nothing is
    // kept open; values hold whatever could be read.
    static Attempt open(const fs::path& file, std::unique_ptr<Disk>& out, Values& values);

    // Checks an existing file and reads every row, through a read-only
    // connection: closing a read-write one would fold or delete the WAL of a
    // damaged file before it can be moved aside intact. A snapshot reads the
    // main file as it lies, without the -shm a WAL file otherwise needs: the
    // way to read it on a file system that takes no writes.
    enum class Reading { Shared, Snapshot };
    static Attempt read(const fs::path& file, Values& values, Reading reading = Reading::Shared);
    // Opens the file read-write once, which rolls a hot journal back.
    static Attempt rollBack(const fs::path& file);

    fs::path wal() const { return withSuffix(file, "-wal"); }
    // Writes one value; SQLite's reason when it could not.
    std::string write(std::string_view key, const Value& value);
    // Folds the -wal into the main file; false with `error` set if it could not.
    bool checkpoint(std::string& error, int mode = SQLITE_CHECKPOINT_PASSIVE);
};

Attempt PreferenceStore::Disk::rollBack(const fs::path& file)
{
    struct Connection {
        sqlite3* db = nullptr;
        ~Connection() { sqlite3_close(db); }
    } connection;
    int rc = sqlite3_open_v2(file.string().c_str(), &connection.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(connection.db, rc, "roll back");
    sqlite3_extended_result_codes(connection.db, 1);
    sqlite3_busy_timeout(connection.db, kBusyTimeoutMs);
    rc = sqlite3_exec(connection.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(connection.db, rc, "roll back");
    return {};
}

std::string PreferenceStore::Disk::write(std::string_view key, const Value& value)
{
    sqlite3_stmt* s = upsert;
    // SQLITE_STATIC is safe: the statement is reset and unbound before returning.
    sqlite3_bind_text64(s, 1, textOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, kIntType);
        sqlite3_bind_int(s, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kFloatType);
        sqlite3_bind_int(s, 3, std::bit_cast<std::int32_t>(*real));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kStringType);
        sqlite3_bind_text64(s, 3, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int rc = sqlite3_step(s);
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return error;
}

bool PreferenceStore::Disk::checkpoint(std::string& error, int mode)
{
    writesSinceCheckpoint = 0;
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db);
    return false;
}

Attempt PreferenceStore::Disk::read(const fs::path& file, Values& values, Reading reading)
{
    struct Connection {
        sqlite3* db = nullptr;
        ~Connection() { sqlite3_close(db); }
    } connection;
    const std::string name = reading == Reading::Snapshot ? fileUri(file) + "?immutable=1" : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(connection.db, rc, "open");
    sqlite3* db = connection.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    {
        Statement check;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.handle, nullptr);
        if (rc != SQLITE_OK)
            return sqliteFailure(db, rc, "quick_check");
        rc = sqlite3_step(check.handle);
        if (rc != SQLITE_ROW)
            return sqliteFailure(db, rc, "quick_check");
        auto first = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
        std::string verdict = first ? first : "";
        if (verdict != "ok")
            return {Failure::Damaged, "quick_check: " + oneLine(verdict)};
    }

    bool tableExists = false;
    {
        Statement shape;
        rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &shape.handle, nullptr);
        if (rc != SQLITE_OK)
            return sqliteFailure(db, rc, "table shape");
        int columns = 0;
        int primaryColumns = 0;
        bool keyIsPrimary = false;
        bool known = true;
        while ((rc = sqlite3_step(shape.handle)) == SQLITE_ROW) {
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(shape.handle, 0));
            std::string_view column = name ? name : "";
            bool primary = sqlite3_column_int(shape.handle, 1) != 0;
            ++columns;
            primaryColumns += primary ? 1 : 0;
            if (column == "key")
                keyIsPrimary = primary;
            else if (column != "type" && column != "value")
                known = false;
        }
        if (rc != SQLITE_DONE)
            return sqliteFailure(db, rc, "table shape");
        tableExists = columns > 0;
        if (tableExists && (columns != 3 || !known || !keyIsPrimary || primaryColumns != 1))
            return {Failure::Damaged, "prefs table has the wrong shape"};
    }

    Values loaded;
    if (tableExists) {
        Statement rows;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows.handle, nullptr);
        if (rc != SQLITE_OK)
            return sqliteFailure(db, rc, "read");
        sqlite3_stmt* s = rows.handle;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER)
                return {Failure::Damaged, "unreadable row"};
            auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            sqlite3_int64 type = sqlite3_column_int64(s, 1);
            int valueType = sqlite3_column_type(s, 2);
            Value value;
            if ((type == kIntType || type == kFloatType) && valueType == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_column_int64(s, 2);
                if (number < std::numeric_limits<std::int32_t>::min() ||
                    number > std::numeric_limits<std::int32_t>::max())
                    return {Failure::Damaged, "unreadable row \"" + key + "\": value out of range"};
                auto bits = static_cast<std::int32_t>(number);
                if (type == kIntType)
                    value.emplace<int>(bits);
                else
                    value.emplace<float>(std::bit_cast<float>(bits));
            } else if (type == kStringType && valueType == SQLITE_TEXT) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                value.emplace<std::string>(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            } else {
                return {Failure::Damaged, "unreadable row \"" + key + "\""};
            }
            loaded.insert_or_assign(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE)
            return sqliteFailure(db, rc, "read");
    }

    values = std::move(loaded);
    return {};
}

Attempt PreferenceStore::Disk::open(const fs::path& file, std::unique_ptr<Disk>& out, Values& values)
{
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status))
            return {Failure::Damaged, "not a regular file"};
        // SQLite would take an empty file for a new database and delete the
        // -wal that holds every write: the progress would vanish unseen.
        if (sizeOf(file) == 0 && sizeOf(withSuffix(file, "-wal")) > 0)
            return {Failure::Damaged, "empty beside a non-empty -wal"};
        Attempt existing = read(file, values);
        if (existing.failure == Failure::HotJournal) {
            if (Attempt rolledBack = rollBack(file); rolledBack.failure != Failure::None)
                return rolledBack;
            existing = read(file, values);
        }
        if (existing.failure != Failure::None)
            return existing;
    }

    auto disk = std::make_unique<Disk>();
    disk->file = file;
    int rc = sqlite3_open_v2(file.string().c_str(), &disk->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(disk->db, rc, "open");
    sqlite3* db = disk->db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // WAL makes each write a single append. With NORMAL a commit survives the
    // process dying; only a power cut can lose the newest few.
    const char* setup =
        "PRAGMA journal_mode = WAL;"
        "PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc, "setup");

    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &disk->upsert, nullptr);
    if (rc != SQLITE_OK)
        return sqliteFailure(db, rc, "prepare write");

    out = std::move(disk);
    return {};
}

PreferenceStore::PreferenceStore(Log& log) : log_(&log) {}

PreferenceStore PreferenceStore::inMemory(Log& log) { return PreferenceStore(log); }

PreferenceStore::PreferenceStore(fs::path directory, Log& log) : log_(&log)
{
    const std::string memoryOnly = "; keeping preferences in memory only";
    const fs::path file = directory / kFileName;
    // Whatever keeps the file from being used now may pass.
    reopenFile_ = file;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        log.write("preferences: cannot create directory " + directory.string() + " (" + ec.message() + ")" +
                  memoryOnly);
        return;
    }

    Attempt attempt = Disk::open(file, disk_, values_);
    if (attempt.failure == Failure::None) {
        reopenFile_.reset();
        return;
    }
    if (attempt.failure == Failure::Unavailable || attempt.failure == Failure::HotJournal) {
        if (readUnwritable(file))
            log.write("preferences: cannot write " + file.string() + " (" + attempt.reason +
                      "); playing with the saved progress, but new progress cannot be kept until the file can be "
                      "written again");
        else
            log.write("preferences: cannot open " + file.string() + " (" + attempt.reason + ")" + memoryOnly);
        return;
    }

    std::string moveError;
    auto movedTo = moveAside(file, moveError);
    if (!movedTo) {
        log.write("preferences: " + file.string() + " is damaged (" + attempt.reason +
                  ") and could not be moved aside (" + moveError + ")" + memoryOnly);
        return;
    }
    log.write("preferences: " + file.string() + " was damaged (" + attempt.reason + "); moved it to " +
              movedTo->string() + " and starting from defaults");

    Attempt fresh = Disk::open(file, disk_, values_);
    if (fresh.failure != Failure::None)
        log.write("preferences: cannot create a fresh " + file.string() + " (" + fresh.reason + ")" + memoryOnly);
    else
        reopenFile_.reset();
}

// A file system that takes no writes (remounted read-only, say) still lets
// the save be read, as it is or as a snapshot of the main file; but not
// while a -wal or a -journal beside it may hold what the main file lacks.
bool PreferenceStore::readUnwritable(const fs::path& file)
{
    if (!present(file))
        return false;
    Values saved;
    const bool read = Disk::read(file, saved).failure == Failure::None ||
                      (sizeOf(withSuffix(file, "-wal")) == 0 && !present(withSuffix(file, "-journal")) &&
                       Disk::read(file, saved, Disk::Reading::Snapshot).failure == Failure::None);
    if (read)
        values_ = std::move(saved);
    return read;
}

PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

int PreferenceStore::getInt(std::string_view key) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return 0;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

float PreferenceStore::getFloat(std::string_view key) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return 0.0f;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

const std::string& PreferenceStore::getString(std::string_view key) const
{
    static const std::string absent;
    auto it = values_.find(key);
    if (it == values_.end())
        return absent;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : absent;
}

PreferenceStore::Value& PreferenceStore::slot(std::string_view key)
{
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), Value{}).first;
    return it->second;
}

void PreferenceStore::setInt(std::string_view key, int value)
{
    Value& stored = slot(key);
    stored.emplace<int>(value);
    save(key, stored);
}

void PreferenceStore::setFloat(std::string_view key, float value)
{
    Value& stored = slot(key);
    stored.emplace<float>(value);
    save(key, stored);
}

void PreferenceStore::setString(std::string_view key, std::string_view value)
{
    Value& stored = slot(key);
    if (auto* text = std::get_if<std::string>(&stored))
        text->assign(value); // reuses the buffer for settings rewritten often
    else
        stored.emplace<std::string>(value);
    save(key, stored);
}

void PreferenceStore::save(std::string_view key, const Value& value)
{
    if (!disk_) {
        if (reopenFile_)
            unsaved_.emplace(key);
        return;
    }
    if (std::string error = disk_->write(key, value); !error.empty()) {
        unsaved_.emplace(key);
        if (!outageSaid_)
            log_->write("preferences: could not save \"" + std::string(key) + "\" (" + error +
                        "); new progress is kept in memory and saved once the file can be written again");
        outageSaid_ = true;
        return;
    }
    if (!unsaved_.empty())
        saveUnsaved();
    if (!present(disk_->wal()))
        recoverLostWal();
    else if (++disk_->writesSinceCheckpoint >= kWritesPerCheckpoint)
        checkpoint();
}

void PreferenceStore::saveUnsaved()
{
    for (auto key = unsaved_.begin(); key != unsaved_.end();) {
        auto found = values_.find(*key);
        if (found != values_.end() && !disk_->write(*key, found->second).empty())
            return;
        key = unsaved_.erase(key);
    }
    log_->write("preferences: " + disk_->file.string() + " can be written again; the progress kept meanwhile is saved");
    outageSaid_ = false;
}

// Tried at every checkpoint, so at every scene load.
void PreferenceStore::reopen()
{
    std::error_code ignored;
    fs::create_directories(reopenFile_->parent_path(), ignored);
    Values onDisk;
    if (Disk::open(*reopenFile_, disk_, onDisk).failure != Failure::None)
        return;
    reopenFile_.reset();
    if (!unsaved_.empty())
        saveUnsaved();
}

void PreferenceStore::checkpoint()
{
    if (!disk_) {
        if (reopenFile_)
            reopen();
        return;
    }
    if (!unsaved_.empty())
        saveUnsaved();
    if (!present(disk_->wal())) {
        recoverLostWal();
        return;
    }
    std::string error;
    if (!disk_->checkpoint(error))
        log_->write("preferences: could not fold the -wal of " + disk_->file.string() + " into it (" + error + ")");
}

void PreferenceStore::foldIntoMainFile()
{
    if (!disk_)
        return;
    if (!present(disk_->wal())) {
        recoverLostWal();
        return;
    }
    std::string error;
    if (!disk_->checkpoint(error, SQLITE_CHECKPOINT_TRUNCATE))
        log_->write("preferences: could not fold the -wal of " + disk_->file.string() + " into it (" + error + ")");
}

// The connection still holds the deleted -wal open: fold it into the main
// file while it can, then reopen so new writes get a -wal of their own.
void PreferenceStore::recoverLostWal()
{
    const fs::path file = disk_->file;
    std::string error;
    const bool folded = disk_->checkpoint(error);
    log_->write("preferences: the -wal beside " + file.string() + " disappeared while the game ran; " +
                (folded ? std::string("its writes were folded into the file")
                        : "writes since the last checkpoint may be lost (" + error + ")"));
    disk_.reset();
    Values reread;
    Attempt reopened = Disk::open(file, disk_, reread);
    if (reopened.failure != Failure::None) {
        log_->write("preferences: cannot reopen " + file.string() + " (" + reopened.reason +
                    "); keeping preferences in memory only");
        reopenFile_ = file;
    }
}

} // namespace dt
