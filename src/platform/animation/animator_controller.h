#pragma once

#include "platform/operations.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace dt {

// How an animator is wired: plain data written by content and shared, read-only,
// by every animator that uses it. Every field has an initializer so content can
// name just the fields it sets.

enum class ParameterType { Float, Int, Bool, Trigger };

struct Parameter {
    std::string name{};
    ParameterType type = ParameterType::Float;
    // Ints round it; bools and triggers start set when it is not zero.
    float defaultValue = 0.0f;
};

// Greater and Less suit floats and ints, Equals and NotEqual ints, If and IfNot
// bools; a trigger takes If.
enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct Condition {
    std::string parameter{};
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct Transition {
    std::string to{};
    std::vector<Condition> conditions{};
    // With an exit time the transition also waits until the state's normalized
    // time reaches it.
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// Calls the bound operation on every component of the animator's object that has
// it when the state's normalized time (0..1 within one play) passes this point.
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string operation{};
    Argument argument{};
};

struct AnimationState {
    std::string name{};
    float clipLength = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events{};
    std::vector<Transition> transitions{};
    // How far the clip carries its object per second of playback, in the
    // object's own axes (a walk moves it forward); used with root motion on.
    glm::vec3 rootMotion{0.0f};
};

struct AnimatorLayer {
    std::string name{};
    float weight = 1.0f;
    std::vector<AnimationState> states{};
    // Empty means the first state.
    std::string defaultState{};
    // Checked before the current state's own transitions, whatever state plays.
    std::vector<Transition> anyStateTransitions{};
    // Components of the object get onInverseKinematics for this layer every frame.
    bool ikPass = false;
};

struct AnimatorController {
    std::vector<Parameter> parameters{};
    std::vector<AnimatorLayer> layers{};
};

// Index lookups by name; -1 when there is none.
int findParameter(const AnimatorController& controller, std::string_view name);
int findState(const AnimatorLayer& layer, std::string_view name);
// The state a layer starts in: the named default, else the first; -1 without states.
int defaultStateOf(const AnimatorLayer& layer);

bool modeSuits(ConditionMode mode, ParameterType type);
const char* nameOf(ParameterType type);

// Wiring mistakes that would otherwise fail silently at play time: transitions
// to missing states, conditions on missing parameters or of the wrong kind,
// states without a clip length.
std::vector<std::string> controllerProblems(const AnimatorController& controller);

} // namespace dt
