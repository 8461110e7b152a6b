#include "platform/analytics/analytics_sdk.h"

#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/run_static.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <system_error>

namespace dt::analytics {

namespace {
using Json = nlohmann::ordered_json;

// One line for the whole run, however many events fail to reach the disk.
RunStatic<bool> writeFailureLogged{false};

// Far longer than any record the SDK writes.
constexpr std::size_t maxLineLength = 64 * 1024;

// Appends one line in a single write. Never waits on a FIFO put in the file's place.
bool appendLine(const std::filesystem::path& file, const std::string& line)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat info {};
    bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (written) {
        ssize_t n;
        do
            n = ::write(fd, line.data(), line.size());
        while (n < 0 && errno == EINTR);
        written = n == static_cast<ssize_t>(line.size());
    }
    return ::close(fd) == 0 && written;
}

// Inverts nameOf by comparing each status's name, with case significant. A new status must be
// added to this list as well as to the switch, or its records cannot be read back.
std::optional<ProgressionStatus> statusNamed(const std::string& name)
{
    for (auto status : {ProgressionStatus::Start, ProgressionStatus::Complete, ProgressionStatus::Fail})
        if (name == nameOf(status))
            return status;
    return std::nullopt;
}
} // namespace

const char* nameOf(ProgressionStatus status)
{
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "";
}

std::string isoUtc(std::chrono::system_clock::time_point at)
{
    // Floor drops the fraction, so 12:00:05.9 gives 12:00:05, and it also rounds down for times
    // before 1970.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(at));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string toJsonLine(const Record& record)
{
    // The ordered JSON type keeps keys in the order they are set here; absent optionals leave no
    // key.
    Json line;
    line["time"] = record.time;
    line["kind"] = record.kind;
    if (record.status)
        line["status"] = nameOf(*record.status);
    line["name"] = record.name;
    if (record.score)
        line["score"] = *record.score;
    // A name that is not valid UTF-8 gets replacement characters rather than an exception.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Record> fromJsonLine(const std::string& line)
{
    // With exceptions off, malformed text yields a discarded value, which the object test below
    // rejects.
    const Json json = Json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("time") || !json.contains("kind") || !json.contains("name"))
        return std::nullopt;
    if (!json["time"].is_string() || !json["kind"].is_string() || !json["name"].is_string())
        return std::nullopt;
    Record record;
    record.time = json["time"].get<std::string>();
    record.kind = json["kind"].get<std::string>();
    record.name = json["name"].get<std::string>();
    if (json.contains("status")) {
        // The assignment inside the condition stores the status and tests it at once; an unknown
        // name rejects the whole record.
        if (!json["status"].is_string() || !(record.status = statusNamed(json["status"].get<std::string>())))
            return std::nullopt;
    }
    if (json.contains("score")) {
        if (!json["score"].is_number_integer())
            return std::nullopt;
        record.score = json["score"].get<int>();
    }
    return record;
}

std::vector<Record> readFile(const std::filesystem::path& file)
{
    std::vector<Record> records;
    std::string problem;
    auto in = InputFile::open(file, Sdk::maxFileBytes, problem);
    if (!in)
        return records;
    std::string line;
    for (LineRead read; (read = readLine(in->stream(), line, maxLineLength)) == LineRead::Line;)
        if (auto record = fromJsonLine(line))
            records.push_back(std::move(*record));
    return records;
}

void Sdk::initialize(std::filesystem::path dataDirectory, Log& log)
{
    log_ = &log;
    file_.clear();
    if (!dataDirectory.empty()) {
        // A directory that cannot be made shows up as a failed write later.
        std::error_code ignored;
        std::filesystem::create_directories(dataDirectory, ignored);
        file_ = dataDirectory / fileName;
        const auto size = std::filesystem::file_size(file_, ignored);
        fileBytes_ = ignored ? 0 : size;
    }
    initialized_ = true;
}

void Sdk::designEvent(const std::string& name, std::chrono::system_clock::time_point at)
{
    append({isoUtc(at), "design", std::nullopt, name, std::nullopt});
}

void Sdk::progressionEvent(ProgressionStatus status, const std::string& name, std::optional<int> score,
                           std::chrono::system_clock::time_point at)
{
    append({isoUtc(at), "progression", status, name, score});
}

void Sdk::applicationPaused(bool paused)
{
    paused_ = paused;
    if (!paused || file_.empty())
        return;
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void Sdk::append(Record record)
{
    if (!initialized_)
        return;
    if (!file_.empty())
        write(record);
    keep(std::move(record));
}

void Sdk::write(const Record& record)
{
    const std::string line = toJsonLine(record) + '\n';
    if (fileBytes_ > 0 && fileBytes_ + line.size() > maxFileBytes)
        rollOver();
    if (appendLine(file_, line)) {
        fileBytes_ += line.size();
    } else if (!writeFailureLogged) {
        writeFailureLogged = true;
        log_->write("Analytics: cannot write " + file_.string() + "; events are not saved");
    }
}

void Sdk::rollOver()
{
    std::error_code ignored;
    std::filesystem::rename(file_, file_.parent_path() / previousFileName, ignored);
    fileBytes_ = 0;
}

// A quarter of the window at a time, so each record is moved a few times at most.
void Sdk::keep(Record record)
{
    if (recorded_.size() == window)
        recorded_.erase(recorded_.begin(), recorded_.begin() + static_cast<std::ptrdiff_t>(window / 4));
    recorded_.push_back(std::move(record));
}

} // namespace dt::analytics
