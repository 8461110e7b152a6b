#pragma once

#include "platform/animation/animator_controller.h"

#include <variant>

namespace dt {

// The value an animator holds for one parameter; triggers and bools are both flags.
using ParameterValue = std::variant<float, int, bool>;

ParameterValue initialValue(const Parameter& parameter);

// False whenever the mode does not suit the parameter's type.
bool conditionHolds(const Condition& condition, ParameterType type, const ParameterValue& value);

} // namespace dt
