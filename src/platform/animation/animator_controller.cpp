#include "platform/animation/animator_controller.h"

#include <fmt/format.h>

namespace dt {

namespace {

void checkTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                      const std::vector<Transition>& transitions, const std::string& from,
                      std::vector<std::string>& problems)
{
    for (const Transition& t : transitions) {
        if (findState(layer, t.to) < 0)
            problems.push_back(
                fmt::format("layer \"{}\": transition from {} to missing state \"{}\"", layer.name, from, t.to));
        const std::string where = fmt::format("layer \"{}\": transition from {} to \"{}\"", layer.name, from, t.to);
        for (const Condition& c : t.conditions) {
            const int p = findParameter(controller, c.parameter);
            if (p < 0)
                problems.push_back(fmt::format("{} tests missing parameter \"{}\"", where, c.parameter));
            else if (!modeSuits(c.mode, controller.parameters[p].type))
                problems.push_back(fmt::format("{} tests {} parameter \"{}\" in a way that never holds", where,
                                               nameOf(controller.parameters[p].type), c.parameter));
        }
    }
}

} // namespace

// The first match wins, so a later parameter of the same name is never reached. The index also
// addresses the animator's values.
int findParameter(const AnimatorController& controller, std::string_view name)
{
    for (std::size_t i = 0; i < controller.parameters.size(); ++i)
        if (controller.parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int findState(const AnimatorLayer& layer, std::string_view name)
{
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// A default name that matches no state falls back to the first one; controllerProblems reports
// that case.
int defaultStateOf(const AnimatorLayer& layer)
{
    if (layer.states.empty())
        return -1;
    int named = findState(layer, layer.defaultState);
    return named >= 0 ? named : 0;
}

bool modeSuits(ConditionMode mode, ParameterType type)
{
    switch (type) {
    case ParameterType::Float:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int:
        return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case ParameterType::Bool:
        return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParameterType::Trigger:
        return mode == ConditionMode::If;
    }
    return false;
}

const char* nameOf(ParameterType type)
{
    switch (type) {
    case ParameterType::Float:
        return "float";
    case ParameterType::Int:
        return "int";
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

std::vector<std::string> controllerProblems(const AnimatorController& controller)
{
    std::vector<std::string> problems;
    for (const AnimatorLayer& layer : controller.layers) {
        if (!layer.defaultState.empty() && findState(layer, layer.defaultState) < 0)
            problems.push_back(
                fmt::format("layer \"{}\": missing default state \"{}\"", layer.name, layer.defaultState));
        checkTransitions(controller, layer, layer.anyStateTransitions, "any state", problems);
        for (const AnimationState& state : layer.states) {
            if (state.clipLength <= 0.0f)
                problems.push_back(fmt::format("layer \"{}\": state \"{}\" has no clip length and stands still",
                                               layer.name, state.name));
            checkTransitions(controller, layer, state.transitions, fmt::format("\"{}\"", state.name), problems);
        }
    }
    return problems;
}

} // namespace dt
