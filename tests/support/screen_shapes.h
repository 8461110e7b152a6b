#pragma once

#include <string>

namespace dt::test {

struct ScreenShape {
    const char* label;
    int width;
    int height;
};

// 16:9 phones and desktops, 20:9 and 19.5:9 phones, 4:3 tablets.
inline constexpr ScreenShape phoneShapes[] = {
    {"1280x720", 1280, 720},   {"1920x1080", 1920, 1080}, {"2400x1080", 2400, 1080}, {"1280x576", 1280, 576},
    {"2340x1080", 2340, 1080}, {"1024x768", 1024, 768},   {"2048x1536", 2048, 1536}};

// Names a parameterised case by its shape.
struct ShapeName {
    std::string operator()(const auto& info) const { return info.param.label; }
};

} // namespace dt::test
