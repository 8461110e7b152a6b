/*
 * A live bullet casts a ray each frame over the distance it is about to cover. A hit ends its
 * flight at the hit point; otherwise it moves on and adds to its travelled distance until the
 * range is used up.
 */
#include "platform/kit/kit_bullet.h"

#include "platform/engine.h"
#include "platform/kit/kit_damage_receivers.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"

namespace dt {

glm::vec3 KitBullet::direction() const { return transform().forward(); }

void KitBullet::onFrame()
{
    if (spent_)
        return;
    // At speed 70 and a 0.02 s frame the ray is 1.4 long, so a thin collider between two positions
    // is still met.
    const float step = speed * gameClock().deltaTime();
    const Ray ray{transform().position(), direction()};
    if (auto hit = physics().raycast(ray, step, ~ignoredLayers)) {
        strike(*hit);
        return;
    }
    transform().setPosition(ray.at(step));
    travelled_ += step;
    if (travelled_ >= range) {
        spent_ = true;
        world().destroy(object());
    }
}

void KitBullet::strike(const RaycastHit& hit)
{
    // Set before the impact rule runs, so a later frame cannot strike again.
    spent_ = true;
    transform().setPosition(hit.point);
    world().destroy(object());
    if (impact)
        impact(*this, hit);
    else
        passToReceiver(*this, hit);
}

void passToReceiver(const KitBullet& bullet, const RaycastHit& hit)
{
    if (hit.object)
        deliverKitHit(*hit.object, KitHit{bullet.damage, hit.point, bullet.direction()});
}

} // namespace dt
