#pragma once

#include <memory>
#include <vector>

namespace dt {

class Animator;
class Log;
struct AnimatorController;

// Advances every enabled animator once per frame. Animators join in onEnable
// and leave in onDisable, also while the system is advancing them.
class AnimationSystem {
public:
    explicit AnimationSystem(Log& log);
    AnimationSystem(const AnimationSystem&) = delete;

    void add(Animator& animator);
    void remove(Animator& animator);
    bool contains(const Animator& animator) const;

    // Transitions, normalized time, animation events, then the IK pass. An
    // animator that joins during the update waits for the next one.
    void update(float scaledDelta);

    // Logs the wiring mistakes of a controller the first time any animator uses it.
    void checkController(const std::shared_ptr<const AnimatorController>& controller);

private:
    Log& log_;
    // Leaving blanks a slot instead of erasing it, so an update in progress keeps its place.
    std::vector<Animator*> animators_;
    std::vector<std::weak_ptr<const AnimatorController>> checked_;
};

} // namespace dt
