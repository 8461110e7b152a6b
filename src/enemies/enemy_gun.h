#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

namespace dt {

class AudioSource;

// The gun of a shooting enemy: fires a pushed projectile on its own, every
// 2 s (the first after 4 s), while its enemy has the player in range.
class EnemyGun : public Component {
public:
    static void bindOperations(OperationTable& t);

    Ref<SceneObject> Firepoint;
    // Needs a rigid body and the tag "EnemyBullet".
    TemplateRef Bullet;
    // 4 when the gun is created, 2 after each shot.
    float coolTime = 4.0f;
    // Muzzle effect object, restarted by showing it.
    Ref<SceneObject> firingParticles;
    bool isCoolDown = false;
    bool isInRange = false;
    Ref<AudioSource> aSource;

    void FireBullet();

protected:
    void onStart() override;
    void onFrame() override;
};

} // namespace dt
