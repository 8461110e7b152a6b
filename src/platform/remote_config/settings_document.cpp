/*
 * Converts JSON text to a map of boolean settings and back.
 */
#include "platform/remote_config/settings_document.h"

#include <nlohmann/json.hpp>

namespace dt::remote_config {

std::optional<Settings> parseSettings(std::string_view text)
{
    if (text.size() > maxDocumentBytes)
        return std::nullopt;
    // The false turns exceptions off; malformed text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return std::nullopt;
    Settings settings;
    for (const auto& [key, value] : root.items()) {
        // Tested before the type, so an over-long key refuses the document even when its value
        // would be skipped.
        if (key.size() > maxKeyLength)
            return std::nullopt;
        if (value.is_boolean())
            settings.emplace(key, value.get<bool>());
    }
    return settings;
}

std::string toDocument(const Settings& settings)
{
    // Starting from an object makes an empty map give {} and not null.
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : settings)
        root[key] = value;
    return root.dump();
}

} // namespace dt::remote_config
