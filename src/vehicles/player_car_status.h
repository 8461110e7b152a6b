#pragma once

#include <cstdint>

namespace dt {

// The steps of getting into, driving and leaving a car; each moves on by one,
// the last back to Idle.
enum class PlayerCarStatus : std::int32_t {
    Idle = 0, // walking to the handle point; also at rest
    OpenDoor = 1,
    inCar = 2, // climbing onto the seat
    RollDoor = 3, // pulling the door shut from inside
    Sit = 4, // seated and driving
    OutCar = 5, // opening the door and climbing out
    CloseDoor = 6, // shutting the door from outside
};

} // namespace dt
