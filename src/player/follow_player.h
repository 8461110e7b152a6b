#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Animator;

// A companion that walks toward someone: it faces `Target` and walks (the
// animator's "Walk", whose root motion carries the body) until within 1 unit.
class FollowPlayer : public Component {
public:
    static constexpr float stopDistance = 1.0f;

    Ref<SceneObject> Target;
    // Last measured distance to `Target`.
    float DistanceToTarget = 0.0f;
    Ref<Animator> Anim;

protected:
    void onStart() override;
    void onFrame() override;
};

} // namespace dt
