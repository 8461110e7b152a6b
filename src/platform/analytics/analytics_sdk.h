#pragma once

#include <chrono>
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
// line, to analytics.jsonl in the data directory (memory only without one).
// Events sent before initialisation are dropped. A failed write never throws: it
// is logged once per run and the record is still kept in memory.
class Sdk {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    // Reads nothing but where to write; an empty directory keeps records in memory.
    void initialize(std::filesystem::path dataDirectory, Log& log);
    bool initialized() const { return initialized_; }

    void designEvent(const std::string& name, std::chrono::system_clock::time_point at);
    void progressionEvent(ProgressionStatus status, const std::string& name,
                          std::optional<int> score, std::chrono::system_clock::time_point at);

    // Going to the background, where the process may be killed or the phone
    // switched off: the file is synced to storage. Events still go on.
    void applicationPaused(bool paused);
    bool paused() const { return paused_; }

    // Everything sent since initialisation, in order.
    const std::vector<Record>& recorded() const { return recorded_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void append(Record record);

    bool initialized_ = false;
    std::filesystem::path file_;
    Log* log_ = nullptr;
    bool writeFailureLogged_ = false;
    bool paused_ = false;
    std::vector<Record> recorded_;
};

// Reading records back, as the SDK writes them.
std::string toJsonLine(const Record& record);
std::optional<Record> fromJsonLine(const std::string& line);
std::vector<Record> readFile(const std::filesystem::path& file);
std::string isoUtc(std::chrono::system_clock::time_point at);

} // namespace analytics
} // namespace dt
