#include "platform/skeleton/motion_cues.h"

#include "platform/animation/animator.h"

#include <algorithm>

namespace dt {

namespace {

const Parameter* parameterOf(const Animator& animator, const std::string& name)
{
    const auto& controller = animator.controller();
    if (!controller || name.empty())
        return nullptr;
    int i = findParameter(*controller, name);
    return i < 0 ? nullptr : &controller->parameters[static_cast<std::size_t>(i)];
}

} // namespace

// With walkAt 0.5 and runAt 1.0, speed 0.25 gives pace 0.5, 0.75 gives 1.5, and 1.0 or more gives
// 2.
float paceOf(float speed, const LocomotionCue& cue)
{
    if (speed <= 0.0f || cue.walkAt <= 0.0f)
        return 0.0f;
    if (speed <= cue.walkAt)
        return speed / cue.walkAt;
    // With no range above walkAt the pace stops at a walk, which also avoids dividing by zero.
    if (cue.runAt <= cue.walkAt)
        return 1.0f;
    return std::min(1.0f + (speed - cue.walkAt) / (cue.runAt - cue.walkAt), 2.0f);
}

BodyPose composePose(float pace, float stride, const std::vector<ActiveMotion>& motions)
{
    BodyPose pose = locomotionPose(pace, stride);
    // At full weight a later Whole motion hides everything before it, while an UpperBody one
    // replaces only chest, head and arms.
    for (const ActiveMotion& m : motions)
        pose = overlay(pose, poseOf(m.motion, m.time), m.part, 1.0f);
    return pose;
}

bool cueHolds(const Animator& animator, const MotionCue& cue)
{
    // A cue that names a state ignores its parameter.
    if (!cue.state.empty()) {
        for (int layer = 0; layer < animator.layerCount(); ++layer)
            if (animator.isInState(layer, cue.state))
                return true;
        return false;
    }
    const Parameter* p = parameterOf(animator, cue.parameter);
    return p && p->type == ParameterType::Bool && animator.getBool(cue.parameter);
}

std::vector<ActiveMotion> activeMotions(const Animator& animator, const std::vector<MotionCue>& cues,
                                        const std::vector<float>& parameterSeconds)
{
    std::vector<ActiveMotion> out;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const MotionCue& cue = cues[i];
        if (!cueHolds(animator, cue))
            continue;
        float time = i < parameterSeconds.size() ? parameterSeconds[i] : 0.0f;
        // When several layers play the state, the last such layer gives the time.
        if (!cue.state.empty())
            for (int layer = 0; layer < animator.layerCount(); ++layer)
                if (animator.isInState(layer, cue.state))
                    time = animator.currentState(layer).normalizedTime;
        out.push_back({cue.motion, cue.part, time});
    }
    return out;
}

float speedOf(const Animator& animator, const LocomotionCue& cue)
{
    const Parameter* p = parameterOf(animator, cue.parameter);
    if (!p)
        return 0.0f;
    switch (p->type) {
    case ParameterType::Float:
        return animator.getFloat(cue.parameter);
    case ParameterType::Int:
        return static_cast<float>(animator.getInteger(cue.parameter));
    case ParameterType::Bool:
        return animator.getBool(cue.parameter) ? cue.walkAt : 0.0f;
    case ParameterType::Trigger:
        return 0.0f;
    }
    return 0.0f;
}

void Crossfade::restart(const BodyPose& shown)
{
    from_ = shown;
    elapsed_ = 0.0f;
}

BodyPose Crossfade::step(const BodyPose& target, float deltaSeconds)
{
    // elapsed_ starts huge, so the target passes through unchanged until restart is called.
    if (!fading())
        return target;
    elapsed_ += std::max(deltaSeconds, 0.0f);
    float x = std::clamp(elapsed_ / std::max(seconds_, 1e-4f), 0.0f, 1.0f);
    // Eases both ends: a quarter of the way through, the target's weight is about 0.16.
    return blend(from_, target, x * x * (3.0f - 2.0f * x));
}

} // namespace dt
