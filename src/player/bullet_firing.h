#pragma once

#include "platform/template.h"
#include "player/gun.h"
#include "player/i_shoot_able.h"

namespace dt {

class AudioSource;

// A player gun that fires a physical projectile from the muzzle towards the
// aim point on every shot; damage comes from the projectile's collision.
class BulletFiring : public Gun, public IShootAble {
public:
    static constexpr float shellPush = 100.0f;

    // Copied per shot; carries a rigid body and a MyBullet.
    TemplateRef projectile;
    // The point ahead of the view that every projectile flies to.
    Ref<SceneObject> dummyTarget;
    // Ejected, with a rigid body, on shots whose aim ray hit something.
    TemplateRef BulletShell;
    Ref<SceneObject> BulletSellEjectPoint;
    Ref<AudioSource> FireSound;
    // Held, not used.
    Ref<SceneObject> PlayerCamera;
    Ref<SceneObject> PlayerCamOriginalPos;
    Ref<SceneObject> NewCamPosition;
    // Units per second.
    int bulletSpeed = 0;
    // Held, not used.
    bool RocketLuncher = false;
    Ref<SceneObject> RocketObj;
    Ref<SceneObject> RocketInHand;
    Ref<SceneObject> Explostion;

    void Shoot() override;
    void Stop() override;
    void FireGun() override;

private:
    void ejectShell();
    void launch(SceneObject& shot) const;
};

} // namespace dt
