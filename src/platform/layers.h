#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dt {

// The 32 layers an object can be on; 0 is "Default". Content names the others.
class Layers {
public:
    static constexpr int count = 32;

    static void setName(int layer, std::string name);
    static const std::string& name(int layer);
    // -1 when no layer has that name.
    static int fromName(std::string_view name);
    static std::uint32_t mask(int layer) { return layer >= 0 && layer < count ? 1u << layer : 0u; }
    static constexpr std::uint32_t everything = 0xffffffffu;
};

} // namespace dt
