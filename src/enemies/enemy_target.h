#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>
#include <vector>

namespace dt {

class Animator;
class EnemyStates;

// Aim points on an enemy's body. Nothing in the game calls it.
class EnemyTarget : public Component {
public:
    int index = 0;
    std::vector<Ref<SceneObject>> targets;
    // Names of the bones whose objects become targets.
    std::vector<std::string> h_bones;
    Ref<EnemyStates> eStates;
    Ref<Animator> anim;

    void Init(EnemyStates& states);
    // The argument is ignored.
    Transform& GetTarget(bool negative);
};

} // namespace dt
