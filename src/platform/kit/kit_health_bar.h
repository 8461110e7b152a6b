#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class KitFighter;

// A bar floating over a kit fighter: its fill shrinks with the fighter's hit
// points, it turns to face the main camera and goes away at death.
class KitHealthBar : public Component {
public:
    // Found among the object's parents when empty.
    Ref<KitFighter> fighter;
    // Scaled along x from 0 (no hit points) to 1 (full).
    Ref<SceneObject> fill;

    float shownFraction() const { return fraction_; }

protected:
    void onStart() override;
    void onLateFrame() override;
    // After every change of the fighter's hit points.
    virtual void onHitPointsChanged(int hitPoints);

private:
    float fraction_ = 1.0f;
};

} // namespace dt
