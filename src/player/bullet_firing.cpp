#include "player/bullet_firing.h"

#include "player/hit_spark.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "player/gun_switch.h"

#include <glm/glm.hpp>

namespace dt {

void BulletFiring::Shoot() { fireNow = true; }

void BulletFiring::Stop() { fireNow = false; }

void BulletFiring::FireGun()
{
    if (!fireNow)
        return;
    if (GunSwitch* weapons = getInParent<GunSwitch>())
        weapons->GunRecoilAnim();
    flashMuzzle();
    if (AudioSource* sound = FireSound.get())
        sound->play();
    const std::optional<RaycastHit> aimedAt = castAimRay();
    const bool aimedAtSomething = aimedAt.has_value();
    // A rocket's landing is its explosion.
    if (aimedAt && !RocketLuncher)
        sparkAt(world(), hitSpark, aimedAt->point);

    SceneObject* shot = nullptr;
    if (projectile && firePoint)
        shot = &instantiate(world(), *projectile, firePoint->transform().pose());
    if (aimedAtSomething)
        ejectShell();
    if (shot)
        launch(*shot);
}

void BulletFiring::ejectShell()
{
    if (!BulletShell || !BulletSellEjectPoint)
        return;
    SceneObject& shell = instantiate(world(), *BulletShell, Pose{BulletSellEjectPoint->transform().position(), {}});
    if (RigidBody* body = shell.getInChildren<RigidBody>())
        body->addForce(transform().right() * shellPush);
}

void BulletFiring::launch(SceneObject& shot) const
{
    const SceneObject* aim = dummyTarget.get();
    if (!aim)
        return;
    glm::vec3 to = aim->transform().position();
    glm::vec3 gap = to - shot.transform().position();
    float length = glm::length(gap);
    shot.transform().lookAt(to);
    // With bulletSpeed 50, a gap of (0, 0, 20) gives velocity (0, 0, 50), so distance does not
    // change the speed.
    if (RigidBody* body = shot.getInChildren<RigidBody>())
        body->setVelocity(length > 1e-5f ? gap / length * static_cast<float>(bulletSpeed) : glm::vec3(0.0f));
}

} // namespace dt
