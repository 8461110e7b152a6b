#pragma once

#include <functional>
#include <string_view>

namespace dt {
class Input;
}

namespace dt::camera_input {

// The virtual cameras ask one global provider for their input axes, so a touch
// panel can answer the look axes in place of the engine's input. It is given
// the engine's input of the camera asking.
using AxisProvider = std::function<float(const Input& engineInput, std::string_view axis)>;

// Replaces the provider; an empty one restores the default, which reads
// `engineInput.axis`. A new game run restores the default too.
void setAxisProvider(AxisProvider provider);
float axis(const Input& engineInput, std::string_view name);

} // namespace dt::camera_input
