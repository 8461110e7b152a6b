#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dt {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> scenario;
    std::filesystem::path dataDirectory;
    std::optional<std::uint32_t> seed;
};

// Throws std::invalid_argument with a one-line reason for bad arguments.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

// $XDG_DATA_HOME/downtown, or ~/.local/share/downtown.
std::filesystem::path defaultDataDirectory();

} // namespace dt
