#include "content/animator_kit.h"

#include <utility>

namespace dt::anim {

AnimationState state(std::string name, float length, bool loop, std::vector<Transition> transitions,
                     std::vector<AnimationEvent> events)
{
    return AnimationState{std::move(name), length, loop, 1.0f, std::move(events), std::move(transitions)};
}

Transition when(std::string to, std::vector<Condition> conditions)
{
    return Transition{std::move(to), std::move(conditions)};
}

Transition afterPlay(std::string to) { return Transition{std::move(to), {}, true, 1.0f}; }

Condition is(const char* parameter) { return {parameter, ConditionMode::If}; }

Condition isNot(const char* parameter) { return {parameter, ConditionMode::IfNot}; }

AnimatorLayer baseLayer(std::vector<AnimationState> states)
{
    return AnimatorLayer{.name = "Base", .states = std::move(states)};
}

std::shared_ptr<const AnimatorController> shared(std::vector<Parameter> parameters, std::vector<AnimatorLayer> layers)
{
    return std::make_shared<const AnimatorController>(AnimatorController{std::move(parameters), std::move(layers)});
}

} // namespace dt::anim
