#pragma once

#include <cstdint>

namespace dt {

// The steps of getting on, riding and leaving a motorbike.
enum class PlayerBikeStatus : std::int32_t {
    Idle = 0, // walking to the handle point; also at rest
    GettingOn = 1,
    Sit = 2,
    GettingOff = 3,
};

} // namespace dt
