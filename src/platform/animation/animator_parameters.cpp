#include "platform/animation/animator_parameters.h"

#include <cmath>

namespace dt {

ParameterValue initialValue(const Parameter& parameter)
{
    switch (parameter.type) {
    case ParameterType::Float:
        return parameter.defaultValue;
    case ParameterType::Int:
        return static_cast<int>(std::lround(parameter.defaultValue));
    case ParameterType::Bool:
    case ParameterType::Trigger:
        return parameter.defaultValue != 0.0f;
    }
    return 0.0f;
}

bool conditionHolds(const Condition& condition, ParameterType type, const ParameterValue& value)
{
    if (!modeSuits(condition.mode, type))
        return false;
    if (const float* f = std::get_if<float>(&value))
        return condition.mode == ConditionMode::Greater ? *f > condition.threshold : *f < condition.threshold;
    if (const int* i = std::get_if<int>(&value)) {
        switch (condition.mode) {
        case ConditionMode::Greater:
            return static_cast<float>(*i) > condition.threshold;
        case ConditionMode::Less:
            return static_cast<float>(*i) < condition.threshold;
        case ConditionMode::Equals:
            return *i == std::lround(condition.threshold);
        case ConditionMode::NotEqual:
            return *i != std::lround(condition.threshold);
        default:
            return false;
        }
    }
    bool set = std::get<bool>(value);
    return condition.mode == ConditionMode::If ? set : !set;
}

} // namespace dt
