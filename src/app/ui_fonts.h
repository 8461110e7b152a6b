#pragma once

#include <array>
#include <cstddef>

struct ImFont;

namespace dt {

// The pixel sizes the interface's typeface is rasterized at, so text stays
// crisp from phone-sized labels to titles: each is drawn scaled down from the
// next size up.
inline constexpr std::array<float, 5> bakedFontSizes{14.0f, 22.0f, 34.0f, 52.0f, 80.0f};

// The smallest baked size at least `pixels` tall, else the largest.
std::size_t bakedSizeFor(float pixels);

// The typeface in the current ImGui context's font atlas: DejaVu Sans Bold
// from the system, or ImGui's own font when that is missing.
class UiFonts {
public:
    UiFonts();
    ImFont* forSize(float pixels) const { return fonts_[bakedSizeFor(pixels)]; }

private:
    std::array<ImFont*, bakedFontSizes.size()> fonts_{};
};

} // namespace dt
