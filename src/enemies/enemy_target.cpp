/*
 * Fills an enemy's aim points by looking up configured bone names beneath its animator.
 */
#include "enemies/enemy_target.h"

#include "enemies/enemy_states.h"
#include "platform/animation/animator.h"

namespace dt {

namespace {

// The bones of a rig are named objects somewhere under the animator.
SceneObject* findBone(const SceneObject& root, const std::string& name)
{
    // Depth first: a child's whole branch is searched before its next sibling, and the first match
    // wins.
    for (SceneObject* child : root.children()) {
        if (child->name() == name)
            return child;
        if (SceneObject* found = findBone(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// Needs states.anim set beforehand. Unmatched names are skipped, so positions in targets need not
// line up with h_bones.
void EnemyTarget::Init(EnemyStates& states)
{
    eStates = states;
    anim = states.anim;
    Animator* animator = anim.get();
    if (!animator)
        return;
    for (const std::string& bone : h_bones)
        if (SceneObject* found = findBone(animator->object(), bone))
            targets.emplace_back(found);
}

Transform& EnemyTarget::GetTarget(bool /*negative*/) { return transform(); }

} // namespace dt
