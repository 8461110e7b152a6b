#include "platform/kit/kit_gun.h"

#include "platform/audio/audio_refs.h"
#include "platform/engine.h"
#include "platform/kit/kit_bullet.h"
#include "platform/kit/kit_player.h"
#include "platform/layers.h"

namespace dt {

void KitGun::onFrame()
{
    // Runs down with the trigger released too, so the first shot after a pause comes at once.
    cooldown_ -= gameClock().deltaTime();
    const KitPlayer* owner = getInParent<KitPlayer>();
    if (!triggerHeld || cooldown_ > 0.0f || (owner && (!owner->alive() || !owner->aiming())))
        return;
    cooldown_ = shotInterval;
    fire();
}

void KitGun::fire()
{
    if (!bullet)
        return;
    const KitPlayer* owner = getInParent<KitPlayer>();
    const SceneObject* from = muzzle ? muzzle.get() : &object();
    // Level shots along the player's facing: what the player faces is what he aims at.
    const glm::quat aim = owner ? owner->transform().rotation() : from->transform().rotation();
    SceneObject& shot = instantiate(world(), *bullet, Pose{from->transform().position(), aim});
    if (auto* b = shot.get<KitBullet>(); b && owner)
        b->ignoredLayers = Layers::mask(owner->object().layer());
    play(shotSound);
    if (SceneObject* flash = muzzleFlash.get()) {
        flash->setActive(false);
        flash->setActive(true);
    }
}

} // namespace dt
