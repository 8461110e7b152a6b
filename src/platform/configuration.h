#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace dt {

class Log;

// The game's own settings (outbound addresses, service keys): string values in
// a JSON file, nested objects reached with dotted keys ("links.privacyPolicy").
//
// The file is the one the environment variable DOWNTOWN_CONFIG names, else the
// repository's config/downtown.json. A missing or malformed file leaves every
// key at the default its caller passes; each problem costs one log line.
class Configuration {
public:
    // Reads `file` at once.
    Configuration(const std::filesystem::path& file, Log& log);
    // The settings from the file in use.
    static Configuration load(Log& log) { return Configuration(fileInUse(), log); }
    static std::filesystem::path fileInUse();

    // The string under `key`, or `fallback` when the file has none (one log
    // line, unless the whole file already could not be used).
    std::string getString(std::string_view key, std::string_view fallback) const;

    const std::filesystem::path& file() const { return file_; }
    bool fileUsable() const { return usable_; }

private:
    std::filesystem::path file_;
    Log* log_;
    bool usable_ = false;
    std::map<std::string, std::string, std::less<>> strings_;
};

} // namespace dt
