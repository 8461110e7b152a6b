#pragma once

#include "platform/remote_config/http_get.h"
#include "platform/remote_config/settings_document.h"
#include "platform/services.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

namespace dt::remote_config {

struct Answer {
    RemoteOrigin origin = RemoteOrigin::Default;
    Settings settings;
    // Why the settings are not fresh, for the log; empty for a Remote answer.
    std::string problem;
};

// Where the settings come from: an "http://" or "https://" address, or the name of a JSON
// file in the data directory. The last good answer is kept in the data directory.
struct Source {
    std::string address;
    std::filesystem::path dataDirectory;
    HttpLimits limits;
};

inline constexpr const char* cacheFileName = "remote_settings_cache.json";

// One fetch. A good answer has origin Remote and is cached; a missing,
// malformed, oversized or late answer gives the cached copy (origin Cached)
// or, without one, no settings (origin Default). A web address is fetched on
// a worker thread; poll() never waits for it.
class SettingsFetch {
public:
    explicit SettingsFetch(Source source);
    ~SettingsFetch();
    SettingsFetch(const SettingsFetch&) = delete;

    // The answer once known; empty while the server is still being asked.
    std::optional<Answer> poll();

private:
    Answer fromDocument(std::optional<std::string> text, const std::string& problem);
    Answer fallback(const std::string& problem) const;
    std::filesystem::path cacheFile() const;

    Source source_;
    std::future<HttpReply> reply_;
    std::chrono::steady_clock::time_point giveUpAt_;
    std::optional<Answer> answer_;
};

} // namespace dt::remote_config
