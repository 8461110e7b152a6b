#pragma once

#include "app/screenshot.h"

#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

namespace dt::test {

// A PNG the game saved, read back as pixels; nothing when it is not one.
inline std::optional<PixelImage> readPng(const std::filesystem::path& file)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data)
        return std::nullopt;
    PixelImage picture{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w * h) * 4)};
    stbi_image_free(data);
    return picture;
}

// Colours seen at every eighth pixel each way: a blank or flat frame has few.
inline std::size_t sampledColours(const PixelImage& picture)
{
    std::set<std::uint32_t> distinct;
    for (int y = 0; y < picture.height; y += 8)
        for (int x = 0; x < picture.width; x += 8) {
            const glm::u8vec4 p = picture.at(x, y);
            distinct.insert(static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b);
        }
    return distinct.size();
}

} // namespace dt::test
