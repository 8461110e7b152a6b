#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace dt {

// Seedable random numbers with the ranges the game uses.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed), seed_(seed) {}
    void seed(std::uint32_t seed)
    {
        engine_.seed(seed);
        seed_ = seed;
    }
    // The seed the numbers last started from.
    std::uint32_t seedUsed() const { return seed_; }

    // min <= n < max; gives min when the range is empty.
    int range(int min, int max);
    // min <= x <= max.
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    glm::vec3 insideUnitSphere();

private:
    std::mt19937 engine_;
    std::uint32_t seed_;
};

} // namespace dt
