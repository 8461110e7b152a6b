#include "platform/configuration.h"

#include "platform/input_file.h"
#include "platform/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace dt {

namespace {

// Deeper files are refused before parsing: settings are a few levels deep, and
// keys are built level by level.
constexpr int maxNesting = 64;
// Settings are a few hundred bytes; anything far larger is not a settings file.
constexpr std::uintmax_t maxFileBytes = 1024 * 1024;

// How deep objects and arrays nest in JSON text, brackets inside strings aside.
int nestingDepth(std::string_view text)
{
    // Brackets are counted without checking that they match; that is left to the parser. For
    // {"a":[1]} the depth goes 1, 2, 1, 0 and the result is 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string early and let brackets in the text be counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Every string leaf under its dotted path; other values are not settings.
void collectStrings(const nlohmann::json& node, const std::string& prefix,
                    std::map<std::string, std::string, std::less<>>& out)
{
    for (const auto& [name, value] : node.items()) {
        // A string "b" inside the object "a" gets the key a.b. If a top-level name is itself
        // "a.b", both give one key and emplace keeps whichever was met first.
        std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object())
            collectStrings(value, key, out);
        else if (value.is_string())
            out.emplace(std::move(key), value.get<std::string>());
    }
}

} // namespace

Configuration::Configuration(const std::filesystem::path& file, Log& log) : file_(file), log_(&log)
{
    std::string problem;
    const std::optional<std::string> text = readInputFile(file_, maxFileBytes, problem);
    if (!text) {
        log_->write(fmt::format("Configuration: {}: {}; using defaults", file_.string(), problem));
        return;
    }
    if (nestingDepth(*text) > maxNesting) {
        log_->write(
            fmt::format("Configuration: {} nests deeper than {} levels; using defaults", file_.string(), maxNesting));
        return;
    }
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log_->write(fmt::format("Configuration: {} is not a JSON object; using defaults", file_.string()));
        return;
    }
    collectStrings(root, "", strings_);
    usable_ = true;
}

std::filesystem::path Configuration::fileInUse()
{
    // A variable that is set but empty counts as not set.
    if (const char* chosen = std::getenv("DOWNTOWN_CONFIG"); chosen && *chosen)
        return chosen;
    return DOWNTOWN_CONFIG_FILE;
}

std::string Configuration::getString(std::string_view key, std::string_view fallback) const
{
    if (auto found = strings_.find(key); found != strings_.end())
        return found->second;
    if (usable_)
        log_->write(fmt::format("Configuration: no text setting \"{}\" in {}; using the default", key, file_.string()));
    return std::string(fallback);
}

} // namespace dt
