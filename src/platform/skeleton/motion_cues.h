#pragma once

#include "platform/skeleton/body_pose.h"
#include "platform/skeleton/motions.h"

#include <string>
#include <vector>

namespace dt {

class Animator;

// What a person shows while an animator state plays (on any layer) or while
// a bool parameter is set. Content lists them per kind of animator.
struct MotionCue {
    std::string state{}; // this state playing, or
    std::string parameter{}; // this bool set
    Motion motion = Motion::Idle;
    // UpperBody leaves the legs to the walk; Whole takes the entire body.
    BodyPart part = BodyPart::Whole;
};

// The animator parameter that says how fast the person moves, and the values
// at which the legs walk and run. A bool parameter walks while set.
struct LocomotionCue {
    std::string parameter{};
    float walkAt = 0.5f;
    float runAt = 1.0f;
};

// 0 stands, 1 walks, 2 runs, and values between.
float paceOf(float speed, const LocomotionCue& cue);

// A motion that shows now, at its own time.
struct ActiveMotion {
    Motion motion = Motion::Idle;
    BodyPart part = BodyPart::Whole;
    float time = 0.0f;
    bool operator==(const ActiveMotion&) const = default;
};

// The pose from the legs' pace and stride and the motions that show: each
// later motion laid over the earlier ones.
BodyPose composePose(float pace, float stride, const std::vector<ActiveMotion>& motions);

// The cues that hold on `animator` now, in cue order, timed by their state's
// normalized time; a parameter cue is timed by `parameterSeconds[i]`, the
// seconds cue i has held (kept by the caller).
std::vector<ActiveMotion> activeMotions(const Animator& animator, const std::vector<MotionCue>& cues,
                                        const std::vector<float>& parameterSeconds);

// Whether cue i holds on the animator.
bool cueHolds(const Animator& animator, const MotionCue& cue);

// The speed parameter's value, whatever its type; 0 when the animator lacks it.
float speedOf(const Animator& animator, const LocomotionCue& cue);

// Fades from the pose shown when the motions changed to the pose they ask for.
class Crossfade {
public:
    explicit Crossfade(float seconds = 0.15f) : seconds_(seconds) {}
    // Starts a fade from what shows now.
    void restart(const BodyPose& shown);
    // Advances the fade and gives what shows.
    BodyPose step(const BodyPose& target, float deltaSeconds);
    bool fading() const { return elapsed_ < seconds_; }

private:
    float seconds_;
    float elapsed_ = 1e9f;
    BodyPose from_;
};

} // namespace dt
