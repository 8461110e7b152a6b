#pragma once

#include "platform/animation/animator_controller.h"

#include <cstddef>
#include <vector>

namespace dt {

// The events of `state` passed while its normalized time moved from `from` to
// `to`, in the order they were passed: once per play, or once per loop for a
// looping state. An event exactly at `from` counts only when `fromIncluded`,
// that is when the state was just entered there.
std::vector<std::size_t> eventsPassed(const AnimationState& state, float from, float to, bool fromIncluded);

} // namespace dt
