#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Animator;

// Pins a rider's hands and feet to four points on the cycle through the
// animator's inverse-kinematics pass.
class Cycle_IK : public Component {
public:
    Ref<Animator> myAnimator;
    Ref<SceneObject> IK_rightHandTarget;
    Ref<SceneObject> IK_leftHandTarget;
    Ref<SceneObject> IK_rightLegTarget;
    Ref<SceneObject> IK_leftLegTarget;

protected:
    // Once, when the object first becomes active.
    void onCreate() override;
    void onInverseKinematics(int layer) override;

private:
    int IK_rightWeight = 1;
    int IK_leftWeight = 1;
    float IK_rightLegWeight = 1.0f;
    int IK_leftLegWeight = 1;
};

} // namespace dt
