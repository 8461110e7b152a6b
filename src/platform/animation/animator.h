#pragma once

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_parameters.h"
#include "platform/animation/ik_goal.h"
#include "platform/component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

// What one layer of an animator plays.
struct PlayingState {
    std::string name; // empty when the layer plays nothing
    // 0 at the start, 1 after one play, beyond 1 while looping; a non-looping
    // state keeps counting past 1 with its last pose held.
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one play
    bool loop = false;
};

// Plays a controller's states on its object. Parameters drive the transitions,
// animation events call bound operations on the object, and layers with an IK
// pass give the object's components an inverse-kinematics step. The animation
// system advances every enabled animator once per frame.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Parameters go back to their defaults and every layer to its default state.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // A name the controller lacks, or one of another type, is logged and ignored.
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition testing it is taken, or until reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Layer -1 means the first layer that has the state. Playing the current
    // state again restarts it.
    void play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    PlayingState currentState(int layer) const;
    bool isInState(int layer, std::string_view state) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // With root motion on, the base layer's playing state moves the object by
    // its rootMotion.
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    // Scales every state's playback; below 0 counts as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed);

    // Goals are read by the components that handle the IK pass; weights are 0..1.
    void setIKPosition(AvatarGoal goal, const glm::vec3& position);
    void setIKRotation(AvatarGoal goal, const glm::quat& rotation);
    void setIKPositionWeight(AvatarGoal goal, float weight);
    void setIKRotationWeight(AvatarGoal goal, float weight);
    glm::vec3 getIKPosition(AvatarGoal goal) const { return goalOf(goal).position; }
    glm::quat getIKRotation(AvatarGoal goal) const { return goalOf(goal).rotation; }
    float getIKPositionWeight(AvatarGoal goal) const { return goalOf(goal).positionWeight; }
    float getIKRotationWeight(AvatarGoal goal) const { return goalOf(goal).rotationWeight; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;

    // Takes the controller on and enters each layer's default state.
    void adopt(std::shared_ptr<const AnimatorController> controller);

    struct LayerPlayback {
        int state = -1;
        float normalizedTime = 0.0f;
        // Events exactly at the entry time fire only on the first step after entering.
        bool entering = true;
        // Tells one entry of a state from the next, so event firing notices a
        // handler that played another state.
        std::uint64_t entry = 0;
    };
    // The stretch of a state one layer went through in one frame.
    struct Passage {
        int state = -1;
        float from = 0.0f;
        float to = 0.0f;
        bool entered = false;
        std::uint64_t entry = 0;
    };

    // One frame: transitions, time and events per layer, then the IK pass.
    void advance(float deltaTime);
    Passage stepLayer(const AnimatorController& controller, std::size_t layer, float deltaTime);
    const Transition* readyTransition(const AnimatorLayer& layer, const LayerPlayback& playback) const;
    bool conditionsHold(const Transition& transition) const;
    void consumeTriggers(const Transition& transition);
    void enter(std::size_t layer, int state, float normalizedTime);

    // The parameter's index when it exists with that type; otherwise logs and gives -1.
    int parameterIndex(std::string_view name, ParameterType type) const;
    // Logs a mistake once per name, so a per-frame call does not flood the log.
    void reportOnce(std::string_view name, const std::string& message) const;

    IkGoal& goalOf(AvatarGoal goal) { return goals_[static_cast<std::size_t>(goal)]; }
    const IkGoal& goalOf(AvatarGoal goal) const { return goals_[static_cast<std::size_t>(goal)]; }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<LayerPlayback> layers_;
    std::uint64_t entries_ = 0;
    bool applyRootMotion_ = false;
    float speed_ = 1.0f;
    std::array<IkGoal, avatarGoalCount> goals_{};
    mutable std::vector<std::string> reported_;
};

} // namespace dt
