#include "enemies/enemy_gun.h"

#include "flow/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/rigid_body.h"

namespace dt {

namespace {

constexpr float shotCooldown = 2.0f;
constexpr float shotForce = 2000.0f;

} // namespace

void EnemyGun::bindOperations(OperationTable& t) { t.add("FireBullet", &EnemyGun::FireBullet); }

void EnemyGun::onStart()
{
    aSource = get<AudioSource>();
    if (AudioSource* source = aSource.get()) {
        source->setVolume(0.2f);
        source->setPlayOnEnable(false);
    }
}

void EnemyGun::onFrame()
{
    // The countdown runs out of range too, so range changes never restart it.
    if (coolTime > 0.0f) {
        coolTime -= gameClock().deltaTime();
        isCoolDown = true;
    } else {
        isCoolDown = false;
    }
    if (isInRange && !isCoolDown && !GameController::PlayerHeld())
        FireBullet();
}

void EnemyGun::FireBullet()
{
    coolTime = shotCooldown;
    if (SceneObject* effect = firingParticles.get()) {
        effect->setActive(false);
        effect->setActive(true);
    }
    if (AudioSource* source = aSource.get())
        source->play();
    SceneObject* muzzle = Firepoint.get();
    if (!Bullet || !muzzle)
        return;
    SceneObject& shot = instantiate(world(), *Bullet, Pose{muzzle->transform().position(), {}});
    if (auto* body = shot.get<RigidBody>())
        body->addForce(transform().forward() * shotForce);
}

} // namespace dt
