#include "platform/preference_store.h"

#include "platform/log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace dt {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using Stored = std::variant<int, float, std::string>;

// One entry to write and read back. The label only names the case in failure traces; the
// alternative held by value decides which setter and getter are used.
struct ValueCase {
    const char* label;
    std::string key;
    Stored value;
};

// Floats are compared by bit pattern because == is wrong at both ends: it calls -0.0f equal to
// 0.0f although the bits are 0x80000000 and 0, and calls a NaN unequal to itself.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// Every kind of value a save has to carry, under keys that are awkward in their own ways.
const std::vector<ValueCase>& valueCases()
{
    // Keys must stay distinct, since all cases are written to one store before any is read.
    // Strings with an embedded NUL are built with an explicit length; without it "a\0b" would end
    // after the "a".
    static const std::vector<ValueCase> cases = {
        {"positive int", "Coin", 1250},
        {"negative int", "Offset", -42},
        {"INT_MIN", "Lowest", INT_MIN},
        {"INT_MAX", "Highest", INT_MAX},
        {"key differing only in case", "coin", 3},
        {"0.2f", "MusicVolume", 0.2f},
        {"one third", "Third", 1.0f / 3.0f},
        {"negative zero", "Tilt", -0.0f},
        {"infinity", "Reach", std::numeric_limits<float>::infinity()},
        {"smallest subnormal", "Tiny", std::numeric_limits<float>::denorm_min()},
        {"largest float", "Huge", std::numeric_limits<float>::max()},
        {"NaN with payload", "Broken", std::bit_cast<float>(0x7fc01234u)},
        {"empty string", "PlayerName", std::string()},
        {"unicode string", "Greeting", std::string("Größe ✓ 日本語 🚗")},
        {"string with NUL", "Binary", std::string("a\0b", 3)},
        {"long string", "Replay", std::string(100000, 'r')},
        {"SQL-looking value", "Motto", std::string("'); DELETE FROM prefs;--")},
        {"SQL-looking key", "x'); DROP TABLE prefs;--", 7},
        {"unicode key", "Straße.🚕", std::string("ok")},
        {"empty key", "", 5},
        {"key with NUL", std::string("k\0z", 3), 9},
        {"dotted key", "Unlock.Car3", 1},
    };
    return cases;
}

// A key is first given a value of another type, so the case value must replace it.
void writeWithDecoy(PreferenceStore& store, const ValueCase& c)
{
    // The decoy has to differ in type from the final value: an int case starts as a string, and
    // float and string cases start as the int 77. A leftover 77 then shows up in the getInt check
    // of expectHolds.
    if (std::holds_alternative<int>(c.value))
        store.setString(c.key, "decoy");
    else
        store.setInt(c.key, 77);
    if (const int* v = std::get_if<int>(&c.value))
        store.setInt(c.key, *v);
    else if (const float* f = std::get_if<float>(&c.value))
        store.setFloat(c.key, *f);
    else
        store.setString(c.key, std::get<std::string>(c.value));
}

// The value reads back under its own type and as absent under the others.
void expectHolds(const PreferenceStore& store, const std::string& key, const Stored& value)
{
    // Absence and a stored default look alike through one getter, so all three are asked. For the
    // empty string under "PlayerName", getString alone proves little, but getInt returning 0 shows
    // that the decoy is gone.
    if (const int* v = std::get_if<int>(&value)) {
        EXPECT_EQ(store.getInt(key), *v);
        EXPECT_EQ(bitsOf(store.getFloat(key)), bitsOf(0.0f));
        EXPECT_EQ(store.getString(key), "");
    } else if (const float* f = std::get_if<float>(&value)) {
        EXPECT_EQ(bitsOf(store.getFloat(key)), bitsOf(*f));
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_EQ(store.getString(key), "");
    } else {
        EXPECT_EQ(store.getString(key), std::get<std::string>(value));
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_EQ(bitsOf(store.getFloat(key)), bitsOf(0.0f));
    }
}

// Replaces the whole file in binary mode, so bytes land unaltered. ASSERT_TRUE leaves only this
// helper on failure, which is why it returns void and why the damage loop checks HasFatalFailure
// afterwards.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened yields an empty string, the same as an empty file. Callers that
// need to tell the two apart check for existence first.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Repeatable noise: the same size and seed give the same bytes, so a test can rebuild what it
// wrote and compare. Unsigned arithmetic wraps by definition, which the generator relies on.
std::string garbage(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // Keeps bits 16 to 23 of the state. With seed 1 the state becomes 0x41C67EA6, so the first
        // byte is 0xC6.
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Runs SQL straight against a file, to build files the store itself would never write.
void runSql(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.string().c_str(), &db);
    char* error = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before the cleanup below, because sqlite3_free releases the exec message
    // and closing the connection ends the life of what sqlite3_errmsg returned. sqlite3_free
    // accepts a null pointer, so the success path needs no test.
    std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

bool endsWith(const std::string& text, std::string_view tail)
{
    // The length test must come first: for a text shorter than the tail the subtraction would wrap
    // to a huge position and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Damaged copies of the main file, without their -wal / -shm companions.
std::vector<fs::path> damagedCopies(const fs::path& dir)
{
    // The result follows directory order, which is unspecified, so callers must not assume that
    // the first entry is the oldest copy. Subdirectories are not searched.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("preferences.sqlite3.damaged-") && !endsWith(name, "-wal") && !endsWith(name, "-shm"))
            found.push_back(entry.path());
    }
    return found;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The name the store uses inside the directory it is given. SQLite's companions are this path
    // with "-wal", "-shm" or "-journal" appended.
    fs::path file() const { return dir_ / "preferences.sqlite3"; }

    TempDir dir_{"dt-preferences"};
    Log log_;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadAsEachTypesDefault)
{
    PreferenceStore store(dir_, log_);
    store.setInt("Coin", 5);
    // Pairs with the probe "k" below: a key cut at its NUL would be stored as "k" and answer 9
    // there.
    store.setInt(std::string("k\0z", 3), 9);

    // Near misses of stored keys must not match: keys are exact.
    for (const char* key : {"Missing", "coin", "COIN", "Coin ", "Coi", "Coins", "k", ""}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_EQ(bitsOf(store.getFloat(key)), bitsOf(0.0f));
        EXPECT_EQ(store.getString(key), "");
    }
    // Reading an absent key is ordinary and must not be logged.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, ValuesReadBackAndSurviveReopening)
{
    {
        PreferenceStore store(dir_, log_);
        ASSERT_TRUE(store.persistent());
        // Everything is written before anything is read, so a key that wrongly shares a row with
        // another, such as "Coin" with "coin", is caught by the later value replacing the earlier
        // one.
        for (const auto& c : valueCases())
            writeWithDecoy(store, c);
        for (const auto& c : valueCases()) {
            SCOPED_TRACE(std::string("live: ") + c.label);
            expectHolds(store, c.key, c.value);
        }
    }
    // The first store is closed by now, so these values can only come from the file.
    PreferenceStore reopened(dir_, log_);
    for (const auto& c : valueCases()) {
        SCOPED_TRACE(std::string("reopened: ") + c.label);
        expectHolds(reopened, c.key, c.value);
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, EmptyViewsAreStoredAsEmptyText)
{
    // A default string_view has no data pointer; it must not become a NULL in the file.
    {
        PreferenceStore store(dir_, log_);
        store.setInt(std::string_view(), 1);
        store.setString("Name", std::string_view());
    }
    PreferenceStore reopened(dir_, log_);
    // A NULL in the file would surface here, since a null value makes the store treat the file as
    // damaged and log it. The streamed front() is evaluated only when the check fails, so an empty
    // log is never dereferenced.
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt(""), 1);
    EXPECT_EQ(reopened.getInt("Name"), 0);
}

TEST_F(PreferenceStoreTest, FileUsesTheDocumentedTable)
{
    {
        PreferenceStore store(dir_, log_);
        store.setInt("Coin", -3);
        store.setFloat("Volume", 0.2f);
        store.setString("Mode", "Taxi");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &s, nullptr), SQLITE_OK);
    // One prepared statement serves all three lookups. It must be reset before each bind, because
    // SQLite refuses to bind parameters on a statement that has been stepped and not reset.
    auto row = [&](const char* key) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_ROW) << key;
    };
    row("Coin");
    // Type codes are part of the file format: 1 for int, 2 for float, 3 for string. Changing them
    // would make existing files read differently.
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    EXPECT_EQ(sqlite3_column_int64(s, 1), -3);
    row("Volume");
    EXPECT_EQ(sqlite3_column_int(s, 0), 2);
    // A float is stored as the integer value of its bits, not as an SQLite real, so 0.2f is kept
    // as 1045220557 (0x3E4CCCCD) and NaN payloads and negative zero survive. The cast to 32 bits
    // accepts the pattern whether it was stored signed or unsigned.
    EXPECT_EQ(sqlite3_column_type(s, 1), SQLITE_INTEGER);
    EXPECT_EQ(static_cast<std::uint32_t>(sqlite3_column_int64(s, 1)), bitsOf(0.2f));
    row("Mode");
    EXPECT_EQ(sqlite3_column_int(s, 0), 3);
    // Column text belongs to the statement and is gone after the next reset or finalize, hence the
    // copy into a std::string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))), "Taxi");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, WriteIsOnDiskWhileTheWriterIsStillOpen)
{
    PreferenceStore writer(dir_, log_);
    writer.setInt("Coin", 900);
    writer.setString("Mode", "Chase");

    // The writer is neither closed nor checkpointed, so the second store sees these values only if
    // each setter committed before it returned.
    PreferenceStore reader(dir_, log_);
    EXPECT_EQ(reader.getInt("Coin"), 900);
    EXPECT_EQ(reader.getString("Mode"), "Chase");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, WriteSurvivesTheProcessBeingKilled)
{
    // The parent opens no store before forking, because an SQLite connection must not be carried
    // into a child process.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child works on a copy of the parent's memory, so lines it logged to log_ would never
        // reach the parent's checks.
        Log childLog;
        PreferenceStore store(dir_, childLog);
        store.setInt("Coin", 4242);
        store.setFloat("Volume", 0.2f);
        store.setString("Mode", "Taxi");
        raise(SIGKILL); // no destructors, no close: only what already reached the file counts
        // Reached only if the signal did not end the process. A plain exit status then fails the
        // parent's check, and _exit keeps the child from running on into the rest of the test
        // program.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WTERMSIG has a meaning only when WIFSIGNALED holds, so the order of the two tests matters.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store(dir_, log_);
    EXPECT_EQ(store.getInt("Coin"), 4242);
    EXPECT_EQ(bitsOf(store.getFloat("Volume")), bitsOf(0.2f));
    EXPECT_EQ(store.getString("Mode"), "Taxi");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, FailedWritesAreLoggedOnceAndSavedWithTheNextGoodOne)
{
    PreferenceStore store(dir_, log_);
    store.setInt("Coin", 1);

    // Another connection holding the write lock makes the store's writes fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setInt("Coin", 2);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.contains("\"Coin\"")) << log_.lines().front();
    EXPECT_EQ(store.getInt("Coin"), 2);

    store.setInt("Level", 4);
    EXPECT_EQ(log_.lines().size(), 1u) << "one line for the whole outage";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.setInt("Level", 3);
    ASSERT_EQ(log_.lines().size(), 2u);
    EXPECT_TRUE(log_.contains("can be written again")) << log_.lines().back();

    PreferenceStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getInt("Coin"), 2) << "the failed write is saved with the next one";
    EXPECT_EQ(reopened.getInt("Level"), 3);
}

// Makes a directory take no writes while it lives: a read-only bind mount
// where the system allows one, else permission bits (which stop all but root).
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const fs::path& dir) : dir_(dir)
    {
        if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            mounted_ = true;
            works_ = ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else if (geteuid() != 0) {
            for (const auto& entry : fs::directory_iterator(dir))
                fs::permissions(entry.path(), fs::perms::owner_read);
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            locked_ = works_ = true;
        }
    }
    ~ReadOnlyDirectory() { lift(); }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool works() const { return works_; }
    void lift()
    {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
        if (locked_) {
            fs::permissions(dir_, fs::perms::owner_all);
            for (const auto& entry : fs::directory_iterator(dir_))
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        }
        mounted_ = locked_ = false;
    }

private:
    fs::path dir_;
    bool mounted_ = false;
    bool locked_ = false;
    bool works_ = false;
};

TEST_F(PreferenceStoreTest, ASaveOnAReadOnlyFileSystemIsPlayedWithAndKeptOnceItIsWritable)
{
    {
        PreferenceStore store(dir_, log_);
        store.setInt("Coin", 1234);
        store.setString("Mode", "Taxi");
    }
    ReadOnlyDirectory readOnly(dir_);
    if (!readOnly.works())
        GTEST_SKIP() << "this machine lets root make no read-only mount";
    log_.clear();
    PreferenceStore store(dir_, log_);
    EXPECT_EQ(store.getInt("Coin"), 1234);
    EXPECT_EQ(store.getString("Mode"), "Taxi");
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.contains("playing with the saved progress, but new progress cannot be kept")) << log_.lines()[0];

    store.setInt("Coin", 1300);
    store.checkpoint(); // a scene load while the file system takes no writes
    EXPECT_EQ(store.getInt("Coin"), 1300);
    EXPECT_EQ(log_.lines().size(), 1u) << "said once";
    EXPECT_FALSE(store.persistent());

    readOnly.lift();
    store.checkpoint();
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(log_.contains("can be written again"));
    store.setInt("Level", 2);
    PreferenceStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getInt("Coin"), 1300);
    EXPECT_EQ(reopened.getString("Mode"), "Taxi");
    EXPECT_EQ(reopened.getInt("Level"), 2);
}

// The function gets the path of the main file in an empty directory and must leave something there
// that the store will reject. It may use ASSERT macros because it returns void.
struct DamageCase {
    const char* label;
    std::function<void(const fs::path& file)> damage;
};

// A real store big enough to span several pages.
void writeManyRows(const fs::path& dir)
{
    // A log of its own keeps this preparation out of the fixture's log, whose lines the test
    // counts.
    Log log;
    PreferenceStore store(dir, log);
    // 300 values of 200 bytes make 60000 bytes, well past the 3 * 4096 = 12288 that the
    // page-damaging cases demand. The fill letter cycles, so row 27 holds 'b'.
    for (int i = 0; i < 300; ++i)
        store.setString("Key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    store.setInt("Coin", 12);
}

const std::vector<DamageCase>& damageCases()
{
    static const std::vector<DamageCase> cases = {
        {"garbage bytes with companions",
         [](const fs::path& f) {
             writeFile(f, garbage(8192, 1));
             writeFile(fs::path(f.string() + "-wal"), garbage(4096, 2));
             writeFile(fs::path(f.string() + "-shm"), garbage(32768, 3));
         }},
        {"text file", [](const fs::path& f) { writeFile(f, "Coin=12\nMode=Taxi\n"); }},
        {"wrong columns",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('Coin', 12);");
         }},
        {"key not a primary key",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT, type INTEGER, value); INSERT INTO prefs VALUES ('Coin', 1, 12);");
         }},
        {"composite primary key",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (type INTEGER, key TEXT, value, PRIMARY KEY (key, type));"
                       "INSERT INTO prefs VALUES (1, 'Coin', 12);");
         }},
        {"extra column",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, note TEXT);"
                       "INSERT INTO prefs VALUES ('Coin', 1, 12, '');");
         }},
        {"unknown type code",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('Coin', 9, 12);");
         }},
        {"int held as text",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('Coin', 1, 'lots');");
         }},
        {"int out of range",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('Coin', 1, 1099511627776);");
         }},
        {"float held as real",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('Coin', 1, 12), ('Volume', 2, 0.5);");
         }},
        {"string held as blob",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('Coin', 1, 12), ('Mode', 3, x'00ff');");
         }},
        {"null value",
         [](const fs::path& f) {
             runSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                       "INSERT INTO prefs VALUES ('Coin', 1, 12), ('Mode', 3, NULL);");
         }},
        {"overwritten page",
         [](const fs::path& f) {
             writeManyRows(f.parent_path());
             std::string bytes = readFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 4096, garbage(4096, 4));
             writeFile(f, bytes);
         }},
        {"truncated file",
         [](const fs::path& f) {
             writeManyRows(f.parent_path());
             std::string bytes = readFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.resize(bytes.size() / 2);
             writeFile(f, bytes);
         }},
        {"directory in the way", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"empty file beside a non-empty -wal",
         [](const fs::path& f) {
             // As a game killed while running leaves them.
             std::string wal, shm;
             {
                 Log log;
                 PreferenceStore store(f.parent_path(), log);
                 store.setInt("Coin", 12);
                 wal = readFile(f.string() + "-wal");
                 shm = readFile(f.string() + "-shm");
             }
             ASSERT_FALSE(wal.empty());
             writeFile(f, "");
             writeFile(fs::path(f.string() + "-wal"), wal);
             writeFile(fs::path(f.string() + "-shm"), shm);
         }},
    };
    return cases;
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndPlayStartsFresh)
{
    for (const auto& c : damageCases()) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty directory; a -wal or a moved copy from the previous one
        // would upset the counts below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.clear();
        c.damage(file());
        // A failed ASSERT inside a damage function returns only from that function, so the test
        // has to stop itself here.
        if (HasFatalFailure())
            return;
        // The bytes are captured before the store opens, because it moves the files. For the
        // directory case there are none to compare, and only the move itself is checked.
        const bool regular = fs::is_regular_file(file());
        const std::string original = regular ? readFile(file()) : "";
        const bool hadWal = fs::exists(file().string() + "-wal");
        const std::string originalWal = hadWal ? readFile(file().string() + "-wal") : "";

        {
            PreferenceStore store(dir_, log_);
            ASSERT_EQ(log_.lines().size(), 1u);
            auto copies = damagedCopies(dir_);
            ASSERT_EQ(copies.size(), 1u);
            const std::string& line = log_.lines().front();
            EXPECT_NE(line.find("damaged"), std::string::npos) << line;
            // The log entry must stay a single line even if the underlying error text contains a
            // break.
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            EXPECT_NE(line.find(copies.front().string()), std::string::npos) << line;
            if (regular) {
                // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary
                // bytes, as EXPECT_EQ would.
                EXPECT_TRUE(readFile(copies.front()) == original) << "the damaged copy must keep its bytes";
            }
            // A -wal may hold committed data that the main file lacks, so the companions have to
            // move under the copy's name for SQLite to pair them again.
            if (hadWal) {
                EXPECT_TRUE(readFile(copies.front().string() + "-wal") == originalWal);
                EXPECT_TRUE(fs::exists(copies.front().string() + "-shm"));
            }

            EXPECT_TRUE(store.persistent());
            // Most cases hold a Coin of 12, so 0 shows that nothing was salvaged into the fresh
            // store.
            EXPECT_EQ(store.getInt("Coin"), 0);
            store.setInt("Coin", 11);
        }
        // Drops the line about the move, so the check after reopening sees only what the second
        // open adds. Exactly one copy must remain, which shows that the fresh file was not itself
        // taken for damaged.
        log_.clear();
        PreferenceStore reopened(dir_, log_);
        EXPECT_TRUE(log_.lines().empty());
        EXPECT_EQ(reopened.getInt("Coin"), 11);
        EXPECT_EQ(damagedCopies(dir_).size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, DamagedCopiesAreNeverOverwritten)
{
    // Twice within the same second, so both copies want the same timestamp.
    for (unsigned seed : {10u, 20u}) {
        writeFile(file(), garbage(4096, seed));
        PreferenceStore store(dir_, log_);
        EXPECT_TRUE(store.persistent());
        store.setInt("Coin", 1); // leaves a good file; the next round replaces it with garbage
    }
    auto copies = damagedCopies(dir_);
    ASSERT_EQ(copies.size(), 2u);
    // The copies come in no fixed order, so each expected content is looked for in both.
    std::vector<std::string> contents = {readFile(copies[0]), readFile(copies[1])};
    EXPECT_NE(contents[0], contents[1]);
    for (unsigned seed : {10u, 20u})
        EXPECT_TRUE(contents[0] == garbage(4096, seed) || contents[1] == garbage(4096, seed)) << seed;
    EXPECT_EQ(log_.lines().size(), 2u);
}

struct UnusableCase {
    const char* label;
    // The returned path may not exist and need not be creatable; what matters is that no file can
    // be made in it.
    std::function<fs::path(const fs::path& dir)> setUp; // gives the directory to hand the store
};

std::vector<UnusableCase> unusableCases()
{
    std::vector<UnusableCase> cases = {
        {"parent is a file",
         [](const fs::path& dir) {
             writeFile(dir / "blocker", "x");
             return dir / "blocker" / "saves";
         }},
        {"directory is a file",
         [](const fs::path& dir) {
             writeFile(dir / "blocker", "x");
             return dir / "blocker";
         }},
    };
    // Permission bits do not stop root, so this one only means something for other users.
    if (geteuid() != 0)
        cases.push_back({"read-only directory", [](const fs::path& dir) {
                             fs::create_directories(dir / "locked");
                             // Read and execute stay on so that the test can still walk the
                             // directory afterwards, while creating a file in it is refused.
                             fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                             return dir / "locked";
                         }});
    return cases;
}

TEST_F(PreferenceStoreTest, UnusableDirectoryFallsBackToMemory)
{
    for (const auto& c : unusableCases()) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.clear();
        // Runs before the store is built, on a directory emptied of the previous case's blocker or
        // locked folder.
        fs::path target = c.setUp(dir_);

        PreferenceStore store(target, log_);
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_NE(log_.lines().front().find("memory only"), std::string::npos) << log_.lines().front();
        EXPECT_FALSE(store.persistent());

        store.setInt("Coin", 8);
        store.setString("Mode", "Taxi");
        EXPECT_EQ(store.getInt("Coin"), 8);
        EXPECT_EQ(store.getString("Mode"), "Taxi");
        EXPECT_EQ(log_.lines().size(), 1u) << "memory-only writes are not failures";

        // Only the file name is searched, because the temporary directory is itself called
        // "dt-preferences-..." and would match in every full path.
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find("preferences"), std::string::npos) << entry.path();
    }
}

TEST_F(PreferenceStoreTest, InMemoryStoreHoldsValuesAndCreatesNoFile)
{
    // Work from the empty temp directory so a stray relative file would show up there.
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process. The checks up to the line that restores
    // it are all EXPECT, since a failed ASSERT would return early and leave later tests in a
    // deleted directory.
    fs::current_path(dir_);
    {
        PreferenceStore store = PreferenceStore::inMemory(log_);
        EXPECT_FALSE(store.persistent());
        for (const auto& c : valueCases())
            writeWithDecoy(store, c);
        for (const auto& c : valueCases()) {
            SCOPED_TRACE(c.label);
            expectHolds(store, c.key, c.value);
        }
        PreferenceStore other = PreferenceStore::inMemory(log_);
        // The first store holds Coin as 1250 and is still open, so a shared database would show
        // that value here.
        EXPECT_EQ(other.getInt("Coin"), 0) << "in-memory stores must not share state";
    }
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(log_.lines().empty());
}

// What a game killed at this moment would leave: the main file alone.
int coinInMainFileAlone(const fs::path& file)
{
    // The copy keeps its file name and gets a folder of its own because a store is opened by
    // directory. Clearing the folder first removes what the previous call's store left behind.
    const fs::path alone = file.parent_path() / "alone";
    fs::remove_all(alone);
    fs::create_directories(alone);
    fs::copy_file(file, alone / file.filename());
    Log log;
    // Returns 0 when the main file has no Coin yet. The local log keeps any trouble with the copy
    // away from the caller's line counts.
    return PreferenceStore(alone, log).getInt("Coin");
}

TEST_F(PreferenceStoreTest, AHotJournalIsRolledBackAndTheStoreUsed)
{
    // A rollback-journal file caught in the middle of a big write: its pages
    // spilled into the file, the journal holds what they were.
    const fs::path source = dir_ / "source";
    // The writer works in a separate folder so that its rollback and cleanup cannot touch the
    // copies handed to the store.
    fs::create_directories(source);
    const fs::path original = source / "preferences.sqlite3";
    runSql(original, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                     "INSERT INTO prefs VALUES ('Coin', 1, 5);");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(original.string().c_str(), &writer), SQLITE_OK);
    // A cache of two pages cannot hold 400 rows of 1000 characters, so SQLite must write
    // uncommitted pages to the file before the commit. It first saves their old contents in the
    // journal.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA cache_size = 2; BEGIN;"
                           "UPDATE prefs SET value = 99 WHERE key = 'Coin';"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO prefs SELECT 'Filler' || i, 3, printf('%.1000c', 'x') FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both files must be copied while the transaction is open, as the ROLLBACK below restores the
    // file and removes the journal. The names must keep matching, because SQLite finds a journal
    // by the database's name plus "-journal".
    fs::copy_file(original, file());
    fs::copy_file(source / "preferences.sqlite3-journal", dir_ / "preferences.sqlite3-journal");
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    fs::remove_all(source);

    {
        PreferenceStore store(dir_, log_);
        EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Coin"), 5) << "the cut-short write is undone";
        // Filler1 is the first of the uncommitted rows; its absence shows that the inserts were
        // undone along with the update of Coin from 5 to 99.
        EXPECT_EQ(store.getString("Filler1"), "");
        store.setInt("Coin", 6);
    }
    EXPECT_TRUE(damagedCopies(dir_).empty());
    EXPECT_FALSE(fs::exists(dir_ / "preferences.sqlite3-journal"));
    PreferenceStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getInt("Coin"), 6);
}

TEST_F(PreferenceStoreTest, CheckpointsKeepTheMainFileCloseBehind)
{
    PreferenceStore store(dir_, log_);
    store.setInt("Coin", 1);
    EXPECT_EQ(coinInMainFileAlone(file()), 0) << "a fresh write waits in the -wal";
    store.checkpoint();
    EXPECT_EQ(coinInMainFileAlone(file()), 1);

    // A burst of writes folds itself in every few dozen.
    for (int i = 2; i <= 100; ++i)
        store.setInt("Coin", i);
    // Coin equals the number of the latest write, so the value found tells how far the main file
    // lags. At least 68 means that no more than 32 writes were still waiting in the -wal.
    EXPECT_GE(coinInMainFileAlone(file()), 100 - 32);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, AWalDeletedUnderTheRunningGameIsLoggedAndItsWritesKept)
{
    PreferenceStore store(dir_, log_);
    store.setInt("Coin", 7);
    store.setString("Mode", "Taxi");
    // The store keeps its connection open across the deletion, and the loss is reported by the
    // next write, not at this moment.
    ASSERT_TRUE(fs::remove(file().string() + "-wal"));

    store.setInt("Level", 3);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines().front().find("-wal beside " + file().string() + " disappeared"), std::string::npos)
        << log_.lines().front();
    // No checkpoint was asked for, so the 7 got there as part of the store's own recovery during
    // the write of Level.
    EXPECT_EQ(coinInMainFileAlone(file()), 7) << "what the lost -wal held is in the main file";

    // Writing goes on into a -wal of its own.
    store.setInt("Coin", 8);
    EXPECT_TRUE(fs::exists(file().string() + "-wal"));
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log_.lines().size(), 1u);
    store.checkpoint();
    EXPECT_EQ(coinInMainFileAlone(file()), 8);
    // Mode was written before the loss and Level by the write that noticed it; both must be found
    // by a fresh store.
    PreferenceStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getString("Mode"), "Taxi");
    EXPECT_EQ(reopened.getInt("Level"), 3);
}

TEST_F(PreferenceStoreTest, MovedStoreKeepsWorking)
{
    PreferenceStore first(dir_, log_);
    first.setInt("Coin", 5);
    // Both objects are destroyed at the end of the test, moved before first, so the moved-from
    // store must no longer own the connection.
    PreferenceStore moved = std::move(first);
    moved.setInt("Level", 2);
    EXPECT_EQ(moved.getInt("Coin"), 5);

    PreferenceStore reopened(dir_, log_);
    // Level was written only after the move, so finding it shows that the new object still writes
    // to the file and not just to memory.
    EXPECT_EQ(reopened.getInt("Level"), 2);
    EXPECT_TRUE(log_.lines().empty());
}

} // namespace
} // namespace dt
