#include "platform/skeleton/aim_hold.h"

#include "platform/animation/animator.h"
#include "platform/scene_object.h"
#include "platform/skeleton/limb_reach.h"

namespace dt {

namespace {

const AimHold::Gun* shownGun(const AimHold& hold)
{
    for (const AimHold::Gun& gun : hold.guns)
        if (const SceneObject* model = gun.model.get(); model && model->activeInHierarchy())
            return &gun;
    return nullptr;
}

bool holds(const AimHold& hold, const Animator* animator)
{
    if (hold.whileParameter.empty())
        return true;
    return animator && animator->getBool(hold.whileParameter);
}

// Reaches the two-bone arm ending at `hand` for `goal`.
bool reachArm(const std::array<Ref<SceneObject>, boneCount>& bones, Bone upper, Bone lower, Bone hand,
              const glm::vec3& goal)
{
    SceneObject* u = bones[indexOf(upper)].get();
    SceneObject* l = bones[indexOf(lower)].get();
    SceneObject* h = bones[indexOf(hand)].get();
    if (!u || !l || !h)
        return false;
    reachFor(u->transform(), l->transform(), h->transform(), goal, 1.0f);
    return true;
}

} // namespace

void holdAimed(const AimHold& hold, const std::array<Ref<SceneObject>, boneCount>& bones, const Animator* animator)
{
    const SceneObject* point = hold.aimPoint.get();
    const SceneObject* chest = bones[indexOf(Bone::Chest)].get();
    const SceneObject* shoulder = bones[indexOf(Bone::UpperArmRight)].get();
    const AimHold::Gun* gun = shownGun(hold);
    // A gun not aimed sits in the fist the way the pose holds it.
    for (const AimHold::Gun& each : hold.guns)
        if (SceneObject* model = each.model.get())
            model->transform().setLocalRotation(each.rest);
    if (!point || !chest || !shoulder || !gun || !holds(hold, animator))
        return;
    const glm::vec3 target = point->transform().position();
    const glm::vec3 from = shoulder->transform().position();
    const glm::vec3 gap = target - from;
    if (glm::length(gap) < 1e-3f)
        return;
    const glm::vec3 aim = gap / glm::length(gap);
    const glm::vec3 toMiddle = -(chest->transform().rotation() * glm::vec3(1, 0, 0));
    const glm::vec3 hand = from + aim * gun->reach + toMiddle * gun->inward + glm::vec3(0, gun->rise, 0);
    if (!reachArm(bones, Bone::UpperArmRight, Bone::LowerArmRight, Bone::HandRight, hand))
        return;
    // The barrel along the line of fire, wherever the fist came to.
    Transform& model = gun->model->transform();
    model.lookAt(target);
    reachArm(bones, Bone::UpperArmLeft, Bone::LowerArmLeft, Bone::HandLeft, model.transformPoint(gun->support));
}

} // namespace dt
