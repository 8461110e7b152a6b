#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dt {

// An RGBA picture, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the top.
    glm::u8vec4 at(int x, int y) const;
};

// What the default framebuffer holds now (call before the swap).
PixelImage readFramebuffer(glm::ivec2 size);
// False when the file cannot be written.
bool writePng(const PixelImage& image, const std::filesystem::path& file);

} // namespace dt
