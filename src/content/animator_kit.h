#pragma once

#include "platform/animation/animator_controller.h"

#include <string>
#include <vector>

namespace dt {

// Short builders for the states and transitions of content's controllers.
namespace anim {

AnimationState state(std::string name, float length, bool loop, std::vector<Transition> transitions = {},
                     std::vector<AnimationEvent> events = {});
Transition when(std::string to, std::vector<Condition> conditions);
// Leaves once the state has played through.
Transition afterPlay(std::string to);
Condition is(const char* parameter);
Condition isNot(const char* parameter);

} // namespace anim
} // namespace dt
