#include "platform/skeleton/skeleton_poser.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/skeleton/limb_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dt {

namespace {

// Whether two sets of motions show the same thing, times aside.
bool sameMotions(const std::vector<ActiveMotion>& a, const std::vector<ActiveMotion>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].motion != b[i].motion || a[i].part != b[i].part)
            return false;
    return true;
}

} // namespace

void SkeletonPoser::onStart()
{
    // Must run before the first write, which overwrites the local transforms read here.
    for (std::size_t i = 0; i < boneCount; ++i)
        if (SceneObject* bone = bones[i].get()) {
            restPositions_[i] = bone->transform().localPosition();
            restRotations_[i] = bone->transform().localRotation();
        }
    crossfade_ = Crossfade(crossfadeSeconds);
    shown_ = target(0.0f);
    write(shown_);
}

void SkeletonPoser::onLateFrame()
{
    const float seconds = gameClock().deltaTime();
    shove_ *= std::exp(-12.0f * seconds);
    unposedSeconds_ += seconds;
    ++framesSincePose_;
    const int interval = posingInterval();
    if (interval == 0 || framesSincePose_ < interval)
        return;
    const float elapsed = std::exchange(unposedSeconds_, 0.0f);
    framesSincePose_ = 0;
    BodyPose wanted = target(elapsed);
    shown_ = crossfade_.step(wanted, elapsed);
    BodyPose pose = shown_;
    pose.hipsOffset += shove_;
    write(pose);
}

BodyPose SkeletonPoser::target(float seconds)
{
    const Animator* a = animator.get();
    if (!a)
        return poseOf(restingMotion, restingTime);
    parameterSeconds_.resize(cues.size(), 0.0f);
    // Only cues with an empty state are timed here: seconds add up while the cue holds and drop to
    // zero when it does not.
    for (std::size_t i = 0; i < cues.size(); ++i)
        if (cues[i].state.empty())
            parameterSeconds_[i] = cueHolds(*a, cues[i]) ? parameterSeconds_[i] + seconds : 0.0f;
    std::vector<ActiveMotion> motions = activeMotions(*a, cues, parameterSeconds_);
    // shown_ still has the previous pose here, so the fade starts from what was last shown.
    if (!sameMotions(motions, lastMotions_))
        crossfade_.restart(shown_);
    lastMotions_ = motions;
    // The pace eases too, so a stop or a start does not snap the legs.
    const float wantedPace = paceOf(speedOf(*a, locomotion), locomotion);
    pace_ += (wantedPace - pace_) * (1.0f - std::exp(-10.0f * seconds));
    // Wrapping at a whole number keeps the fraction of a stride and stops the float growing until
    // small steps get lost.
    stride_ = std::fmod(stride_ + stridesPerSecond(pace_) * seconds, 1000.0f);
    return composePose(pace_, stride_, motions);
}

int SkeletonPoser::posingInterval() const
{
    const Camera* camera = Camera::main(screen());
    if (!camera || poseUnseen)
        return 1;
    // Round a standing person, with room for reaching limbs.
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
    constexpr float reach = 1.5f;
    const float distance = glm::distance(camera->transform().position(), centre);
    if (distance > poseDistance || !camera->maySee(centre, reach))
        return 0;
    if (fullRateDistance <= 0.0f)
        return 1;
    return std::clamp(1 + static_cast<int>(distance / fullRateDistance), 1, std::max(1, slowestInterval));
}

void SkeletonPoser::write(const BodyPose& pose)
{
    for (std::size_t i = 0; i < boneCount; ++i) {
        SceneObject* bone = bones[i].get();
        if (!bone)
            continue;
        bone->transform().setLocalRotation(restRotations_[i] * pose.rotations[i]);
        if (i == indexOf(Bone::Hips))
            bone->transform().setLocalPosition(restPositions_[i] + pose.hipsOffset);
    }
    reachGoals();
    holdAimed(aim, bones, animator.get());
    for (const Carried& c : carried)
        if (SceneObject* o = c.object.get(); o && c.anchor)
            o->transform().setPose(c.anchor->transform().pose());
}

void SkeletonPoser::reachGoals()
{
    const Animator* a = animator.get();
    if (!a)
        return;
    struct Limb {
        AvatarGoal goal;
        Bone upper, lower, end;
    };
    static constexpr Limb limbs[] = {
        {AvatarGoal::RightHand, Bone::UpperArmRight, Bone::LowerArmRight, Bone::HandRight},
        {AvatarGoal::LeftHand, Bone::UpperArmLeft, Bone::LowerArmLeft, Bone::HandLeft},
        {AvatarGoal::RightFoot, Bone::UpperLegRight, Bone::LowerLegRight, Bone::FootRight},
        {AvatarGoal::LeftFoot, Bone::UpperLegLeft, Bone::LowerLegLeft, Bone::FootLeft},
    };
    for (const Limb& limb : limbs) {
        const float weight = a->getIKPositionWeight(limb.goal);
        SceneObject* upper = bones[indexOf(limb.upper)].get();
        SceneObject* lower = bones[indexOf(limb.lower)].get();
        SceneObject* end = bones[indexOf(limb.end)].get();
        if (weight > 0.0f && upper && lower && end)
            reachFor(upper->transform(), lower->transform(), end->transform(), a->getIKPosition(limb.goal), weight);
    }
}

} // namespace dt
