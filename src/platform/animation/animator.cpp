#include "platform/animation/animator.h"

#include "platform/animation/animation_events.h"
#include "platform/animation/animation_system.h"
#include "platform/dispatch.h"
#include "platform/engine.h"
#include "platform/transform.h"

#include <fmt/format.h>

#include <algorithm>

namespace dt {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { adopt(std::move(controller)); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller)
{
    adopt(std::move(controller));
    if (controller_)
        engine().animation().checkController(controller_);
}

void Animator::adopt(std::shared_ptr<const AnimatorController> controller)
{
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    reported_.clear();
    if (!controller_)
        return;
    for (const Parameter& p : controller_->parameters)
        values_.push_back(initialValue(p));
    layers_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i)
        enter(i, defaultStateOf(controller_->layers[i]), 0.0f);
}

void Animator::setFloat(std::string_view name, float value)
{
    if (int p = parameterIndex(name, ParameterType::Float); p >= 0)
        values_[p] = value;
}

float Animator::getFloat(std::string_view name) const
{
    const int p = parameterIndex(name, ParameterType::Float);
    // std::get cannot throw here: initialValue and the setters store the alternative that belongs
    // to the parameter's type, and parameterIndex has checked that type.
    return p >= 0 ? std::get<float>(values_[p]) : 0.0f;
}

void Animator::setInteger(std::string_view name, int value)
{
    if (int p = parameterIndex(name, ParameterType::Int); p >= 0)
        values_[p] = value;
}

int Animator::getInteger(std::string_view name) const
{
    const int p = parameterIndex(name, ParameterType::Int);
    return p >= 0 ? std::get<int>(values_[p]) : 0;
}

void Animator::setBool(std::string_view name, bool value)
{
    if (int p = parameterIndex(name, ParameterType::Bool); p >= 0)
        values_[p] = value;
}

bool Animator::getBool(std::string_view name) const
{
    const int p = parameterIndex(name, ParameterType::Bool);
    return p >= 0 && std::get<bool>(values_[p]);
}

void Animator::setTrigger(std::string_view name)
{
    // Only the flag is set; the transition it allows is taken in a later stepLayer.
    if (int p = parameterIndex(name, ParameterType::Trigger); p >= 0)
        values_[p] = true;
}

void Animator::resetTrigger(std::string_view name)
{
    if (int p = parameterIndex(name, ParameterType::Trigger); p >= 0)
        values_[p] = false;
}

void Animator::play(std::string_view state, int layer, float normalizedTime)
{
    if (controller_ && layer < layerCount()) {
        const int first = layer < 0 ? 0 : layer;
        const int last = layer < 0 ? layerCount() - 1 : layer;
        for (int i = first; i <= last; ++i)
            if (int s = findState(controller_->layers[i], state); s >= 0) {
                enter(static_cast<std::size_t>(i), s, normalizedTime);
                return;
            }
    }
    debugLog().write(
        fmt::format("Animator on {} cannot play \"{}\" on layer {}: no such state", object().name(), state, layer));
}

PlayingState Animator::currentState(int layer) const
{
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0)
        return {};
    const LayerPlayback& p = layers_[layer];
    const AnimationState& s = controller_->layers[layer].states[p.state];
    return {s.name, p.normalizedTime, s.clipLength, s.loop};
}

bool Animator::isInState(int layer, std::string_view state) const
{
    return layer >= 0 && layer < layerCount() && layers_[layer].state >= 0 &&
           controller_->layers[layer].states[layers_[layer].state].name == state;
}

void Animator::setSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

void Animator::setIKPosition(AvatarGoal goal, const glm::vec3& position) { goalOf(goal).position = position; }

void Animator::setIKRotation(AvatarGoal goal, const glm::quat& rotation) { goalOf(goal).rotation = rotation; }

void Animator::setIKPositionWeight(AvatarGoal goal, float weight)
{
    goalOf(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::setIKRotationWeight(AvatarGoal goal, float weight)
{
    goalOf(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::onEnable()
{
    // One given to the constructor is checked here, the animator being on its object by now.
    if (controller_)
        engine().animation().checkController(controller_);
    engine().animation().add(*this);
}

void Animator::onDisable() { engine().animation().remove(*this); }

// Time moves before a layer's events fire, so a handler asking currentState() sees the end of the
// step, not the moment of its event.
void Animator::advance(float deltaTime)
{
    if (!controller_)
        return;
    // Event and IK handlers may disable this animator, replace its controller or
    // destroy it; the controller read this frame stays alive meanwhile.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    const Ref<Animator> self(this);
    // self is tested first, since no member may be read once the animator is gone. Setting the
    // same controller again passes this test, but its layers get new entry numbers, which the
    // event loop notices.
    auto stillHere = [&] { return self && activeAndEnabled() && controller_ == controller; };

    // A stopped clock holds everything: no transition, no time, no event.
    for (std::size_t i = 0; deltaTime > 0.0f && i < controller->layers.size(); ++i) {
        if (!stillHere())
            return;
        const Passage passage = stepLayer(*controller, i, deltaTime);
        if (passage.state < 0)
            continue;
        const AnimationState& state = controller->layers[i].states[passage.state];
        // Scaled by seconds of playback, not normalized time: rootMotion of 2 along an axis, a
        // delta of 0.5 and both speeds at 1 move the object 1 unit, whatever the clip length.
        if (i == 0 && applyRootMotion_ && state.rootMotion != glm::vec3(0.0f))
            transform().translate(state.rootMotion * (deltaTime * speed_ * state.speed), Space::Self);
        for (std::size_t e : eventsPassed(state, passage.from, passage.to, passage.entered)) {
            // A handler that enters another state, or the same one again, changes the layer's
            // entry number; the remaining events belong to the abandoned run and are dropped.
            // stillHere() must come first because it guards the read of layers_.
            if (!stillHere() || layers_[i].entry != passage.entry)
                break;
            object().world().callOnObject(object(), state.events[e].operation, state.events[e].argument);
        }
    }

    // The pose is drawn even while the clock stands still, so IK keeps running.
    for (std::size_t i = 0; i < controller->layers.size(); ++i) {
        if (!controller->layers[i].ikPass)
            continue;
        // Asked before each layer's pass, since the handlers of an earlier one may have disabled
        // or rewired this animator.
        if (!stillHere())
            return;
        const int layer = static_cast<int>(i);
        object().world().forEachLiveComponent(object(),
                                              [layer](Component& c) { Dispatch::inverseKinematics(c, layer); });
    }
}

// A state entered by a transition gets the whole delta in the same step, starting from 0.
Animator::Passage Animator::stepLayer(const AnimatorController& controller, std::size_t layer, float deltaTime)
{
    const AnimatorLayer& definition = controller.layers[layer];
    if (const Transition* t = readyTransition(definition, layers_[layer])) {
        // Parameters are shared by all layers, so a trigger used up here is already unset when
        // later layers are stepped in the same frame.
        consumeTriggers(*t);
        enter(layer, findState(definition, t->to), 0.0f);
    }
    LayerPlayback& p = layers_[layer];
    if (p.state < 0)
        return {};
    const AnimationState& state = definition.states[p.state];
    // Copies the entering flag before it is cleared below, so events exactly at the entry time
    // count in this step only.
    Passage passage{p.state, p.normalizedTime, p.normalizedTime, p.entering, p.entry};
    p.entering = false;
    // A delta of 0.5 on a 2 second clip at normal speed adds 0.25. A negative state speed adds
    // nothing, and without a clip length time stands still, leaving only events exactly at the
    // entry time to fire.
    if (state.clipLength > 0.0f)
        p.normalizedTime += std::max(0.0f, deltaTime * speed_ * state.speed / state.clipLength);
    passage.to = p.normalizedTime;
    return passage;
}

const Transition* Animator::readyTransition(const AnimatorLayer& layer, const LayerPlayback& playback) const
{
    // Normalized time keeps counting over loops, so an exit time of 0.75 holds from the first
    // play's 0.75 onwards, including at 1.2, not just late in each play.
    auto ready = [&](const Transition& t) {
        return (!t.hasExitTime || playback.normalizedTime >= t.exitTime) && conditionsHold(t);
    };
    for (const Transition& t : layer.anyStateTransitions) {
        // Never into the state already playing: a held bool would restart it every frame.
        const int target = findState(layer, t.to);
        if (target >= 0 && target != playback.state && ready(t))
            return &t;
    }
    if (playback.state < 0)
        return nullptr;
    // List order decides when several are ready. A missing target is skipped rather than blocking
    // those after it, and a state may lead back to itself here, which restarts it.
    for (const Transition& t : layer.states[playback.state].transitions)
        if (findState(layer, t.to) >= 0 && ready(t))
            return &t;
    return nullptr;
}

bool Animator::conditionsHold(const Transition& transition) const
{
    // Without conditions this is true, so such a transition waits for its exit time only, or is
    // taken at the next step if it has none. A missing parameter makes it false.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const Condition& c) {
        const int p = findParameter(*controller_, c.parameter);
        return p >= 0 && conditionHolds(c, controller_->parameters[p].type, values_[p]);
    });
}

void Animator::consumeTriggers(const Transition& transition)
{
    // Only triggers are unset; a bool that allowed the transition stays as it is.
    for (const Condition& c : transition.conditions)
        if (int p = findParameter(*controller_, c.parameter);
            p >= 0 && controller_->parameters[p].type == ParameterType::Trigger)
            values_[p] = false;
}

void Animator::enter(std::size_t layer, int state, float normalizedTime)
{
    // The counter is never reset, not even by a new controller, so two entries never share a
    // number. Start times above 1 are kept: 1.5 begins a looping state halfway through its second
    // play.
    layers_[layer] = {state, std::max(normalizedTime, 0.0f), true, ++entries_};
}

int Animator::parameterIndex(std::string_view name, ParameterType type) const
{
    const int p = controller_ ? findParameter(*controller_, name) : -1;
    if (p < 0) {
        reportOnce(name, fmt::format("Animator on {} has no parameter \"{}\"", object().name(), name));
        return -1;
    }
    if (ParameterType actual = controller_->parameters[p].type; actual != type) {
        reportOnce(name, fmt::format("Animator on {}: parameter \"{}\" is {}, not {}", object().name(), name,
                                     nameOf(actual), nameOf(type)));
        return -1;
    }
    return p;
}

void Animator::reportOnce(std::string_view name, const std::string& message) const
{
    // Keyed by name alone, so a name misused in two ways is logged for the first only, until
    // setController clears the list.
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end())
        return;
    reported_.emplace_back(name);
    debugLog().write(message);
}

} // namespace dt
