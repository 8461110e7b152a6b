/*
 * Holds a rider's limbs on four target objects during the animator's inverse-kinematics pass.
 * onCreate must first find the animator on the same object; after that each pass reads the targets
 * afresh, so the limbs follow them as they move.
 */
#include "enemies/cycle_ik.h"

#include "platform/animation/animator.h"

namespace dt {

namespace {

void pin(Animator& animator, AvatarGoal goal, const Ref<SceneObject>& target, float weight)
{
    SceneObject* point = target.get();
    // A limb without a target is skipped before its weights are set, leaving the others
    // unaffected.
    if (!point)
        return;
    animator.setIKPositionWeight(goal, weight);
    animator.setIKRotationWeight(goal, weight);
    animator.setIKPosition(goal, point->transform().position());
    animator.setIKRotation(goal, point->transform().rotation());
}

} // namespace

void Cycle_IK::onCreate()
{
    IK_rightWeight = 1;
    IK_leftWeight = 1;
    IK_rightLegWeight = 1.0f;
    IK_leftLegWeight = 1;
    myAnimator = get<Animator>();
}

void Cycle_IK::onInverseKinematics(int /*layer*/)
{
    Animator* animator = myAnimator.get();
    if (!animator)
        return;
    pin(*animator, AvatarGoal::RightHand, IK_rightHandTarget, static_cast<float>(IK_rightWeight));
    pin(*animator, AvatarGoal::LeftHand, IK_leftHandTarget, static_cast<float>(IK_leftWeight));
    pin(*animator, AvatarGoal::RightFoot, IK_rightLegTarget, IK_rightLegWeight);
    pin(*animator, AvatarGoal::LeftFoot, IK_leftLegTarget, static_cast<float>(IK_leftLegWeight));
}

} // namespace dt
