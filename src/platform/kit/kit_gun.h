#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

namespace dt {

class AudioSource;

// The kit player's gun: while its trigger is held and the player aims, it
// fires a bullet from the muzzle along the player's facing every shotInterval.
class KitGun : public Component {
public:
    // Copies carry a KitBullet.
    TemplateRef bullet;
    Ref<SceneObject> muzzle;
    Ref<AudioSource> shotSound;
    // Effect object, restarted by showing it.
    Ref<SceneObject> muzzleFlash;
    float shotInterval = 0.2f;
    bool triggerHeld = false;

    // One shot now, whatever the trigger and the interval.
    void fire();

protected:
    void onFrame() override;

private:
    float cooldown_ = 0.0f;
};

} // namespace dt
