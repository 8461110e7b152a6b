#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dt::remote_config {

// The boolean settings of one answer, by key.
using Settings = std::map<std::string, bool, std::less<>>;

// Larger answers are refused unread.
inline constexpr std::size_t maxDocumentBytes = 64 * 1024;
inline constexpr std::size_t maxKeyLength = 128;

// A settings document is a JSON object; its boolean members are the settings
// and members of other types are left out. Anything else (too large, not JSON,
// not an object, an over-long key) is no document at all.
std::optional<Settings> parseSettings(std::string_view text);
std::string toDocument(const Settings& settings);

} // namespace dt::remote_config
