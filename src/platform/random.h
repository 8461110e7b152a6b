#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace dt {

// Seedable random numbers with the ranges the game uses.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // min <= n < max; gives min when the range is empty.
    int range(int min, int max);
    // min <= x <= max.
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    glm::vec3 insideUnitSphere();

private:
    std::mt19937 engine_;
};

} // namespace dt
