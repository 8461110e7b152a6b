#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dt {

class Log;

namespace analytics {

enum class ProgressionStatus { Start, Complete, Fail };

const char* nameOf(ProgressionStatus status);

// One event as the SDK keeps it.
struct Record {
    std::string time; // UTC, ISO-8601, whole seconds
    std::string kind; // "design" or "progression"
    std::optional<ProgressionStatus> status;
    std::string name;
    std::optional<int> score;

    friend bool operator==(const Record&, const Record&) = default;
};

// The offline analytics SDK: every event is appended at once, one JSON object a
// line, to analytics.jsonl in the data directory (nowhere without one). The
// file is rolled over to analytics.jsonl.1 (replacing the one before) at
// `maxFileBytes`, so two files at most hold the newest events. Memory keeps
// only a window of the recent ones, as the debug log does. Events sent
// before initialisation are dropped. A failed write never throws: it is
// logged once per run.
class Sdk {
public:
    static constexpr const char* fileName = "analytics.jsonl";
    static constexpr const char* previousFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t maxFileBytes = 4 * 1024 * 1024;
    // Keeps at least the last window * 3/4 records and never more than `window`.
    static constexpr std::size_t window = 1024;

    // Reads nothing but where to write; an empty directory keeps records in memory.
    void initialize(std::filesystem::path dataDirectory, Log& log);
    bool initialized() const { return initialized_; }

    void designEvent(const std::string& name, std::chrono::system_clock::time_point at);
    void progressionEvent(ProgressionStatus status, const std::string& name, std::optional<int> score,
                          std::chrono::system_clock::time_point at);

    // Going to the background, where the process may be killed or the phone
    // switched off: the file is synced to storage. Events still go on.
    void applicationPaused(bool paused);
    bool paused() const { return paused_; }

    // The recent events sent since initialisation, oldest first.
    const std::vector<Record>& recorded() const { return recorded_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void append(Record record);
    void keep(Record record);
    void write(const Record& record);
    // Moves a full file aside, the one before it going.
    void rollOver();

    bool initialized_ = false;
    std::filesystem::path file_;
    std::uintmax_t fileBytes_ = 0;
    Log* log_ = nullptr;
    bool paused_ = false;
    std::vector<Record> recorded_;
};

// Reading records back, as the SDK writes them (from a regular file of at
// most maxFileBytes; lines that are no record are left out).
std::string toJsonLine(const Record& record);
std::optional<Record> fromJsonLine(const std::string& line);
std::vector<Record> readFile(const std::filesystem::path& file);
std::string isoUtc(std::chrono::system_clock::time_point at);

} // namespace analytics
} // namespace dt
