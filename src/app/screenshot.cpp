#include "app/screenshot.h"

#include "app/gl.h"

#include <stb_image_write.h>

#include <cstring>

namespace dt {

glm::u8vec4 PixelImage::at(int x, int y) const
{
    const std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

PixelImage readFramebuffer(glm::ivec2 size)
{
    PixelImage image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y) * 4)};
    // Another framebuffer may still be bound for reading; 0 selects the window's, and stays bound
    // afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays put.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = &image.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* bottom = &image.rgba[static_cast<std::size_t>(size.y - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // The window's alpha means nothing; the picture is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

bool writePng(const PixelImage& image, const std::filesystem::path& file)
{
    // The last argument is the length of a row in bytes.
    return stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

} // namespace dt
