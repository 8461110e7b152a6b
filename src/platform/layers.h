#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dt {

// The 32 layers an object can be on, as bits of a mask.
struct Layers {
    static constexpr int count = 32;
    static std::uint32_t mask(int layer) { return layer >= 0 && layer < count ? 1u << layer : 0u; }
    static constexpr std::uint32_t everything = 0xffffffffu;
};

// The names of a world's layers: 0 is "Default", content names the others.
class LayerNames {
public:
    LayerNames();

    void set(int layer, std::string name);
    const std::string& name(int layer) const;
    // -1 when no layer has that name.
    int find(std::string_view name) const;

private:
    std::array<std::string, Layers::count> names_;
};

} // namespace dt
