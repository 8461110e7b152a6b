#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/skeleton/aim_hold.h"
#include "platform/skeleton/body_pose.h"
#include "platform/skeleton/motion_cues.h"

#include <array>
#include <vector>

namespace dt {

class Animator;

// Poses a person's bone objects from an animator: the legs from its speed
// parameter, the rest from the motion cues that hold, and a short crossfade
// whenever the shown motions change; hands and feet then reach for the
// animator's inverse-kinematics goals (grips, pedals) by their weights. Without
// an animator it holds `restingMotion` at `restingTime` (a shop model, a body
// on the ground). Only what the main camera may see is posed: a person out of
// the picture or beyond `poseDistance` keeps the pose it had, and one farther
// than `fullRateDistance` is posed every few frames over the time gone by.
class SkeletonPoser : public Component {
public:
    // Empty: holds the resting motion.
    Ref<Animator> animator;
    // The bone objects; each is turned by its joint, the hips also moved.
    std::array<Ref<SceneObject>, boneCount> bones{};
    std::vector<MotionCue> cues;
    LocomotionCue locomotion;
    Motion restingMotion = Motion::Idle;
    float restingTime = 0.0f;
    float crossfadeSeconds = 0.15f;
    // Beyond this distance from the main camera the pose is left as it was:
    // nobody sees a stride that far off.
    float poseDistance = 90.0f;
    // Nearer than this a person is posed every frame; each as much again
    // farther adds a frame between poses, up to `slowestInterval`.
    float fullRateDistance = 25.0f;
    int slowestInterval = 4;
    // Posed in and out of the picture: the player, whose hands hold the guns
    // the game fires from.
    bool poseUnseen = false;
    // Objects kept at a point of the body that live elsewhere in the scene:
    // after each pose, `object` takes the world pose of `anchor`.
    struct Carried {
        Ref<SceneObject> object;
        Ref<SceneObject> anchor;
    };
    std::vector<Carried> carried;
    // Guns in the fist, held along their line of fire while aiming.
    AimHold aim;

    const BodyPose& shownPose() const { return shown_; }
    // Shoves the body by `offset` (its own axes, metres); it springs back
    // within a fraction of a second.
    void knockBack(const glm::vec3& offset) { shove_ = offset; }

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    BodyPose target(float seconds);
    // Frames from one pose to the next as the camera sees the person now; 0: not posed.
    int posingInterval() const;
    void write(const BodyPose& pose);
    // Hands and feet pulled to the animator's inverse-kinematics goals.
    void reachGoals();

    std::array<glm::vec3, boneCount> restPositions_{};
    std::array<glm::quat, boneCount> restRotations_{};
    std::vector<float> parameterSeconds_;
    std::vector<ActiveMotion> lastMotions_;
    Crossfade crossfade_;
    BodyPose shown_;
    float stride_ = 0.0f;
    float pace_ = 0.0f;
    glm::vec3 shove_{0.0f};
    // Game time not yet posed, and frames since the last pose.
    float unposedSeconds_ = 0.0f;
    int framesSincePose_ = 0;
};

} // namespace dt
