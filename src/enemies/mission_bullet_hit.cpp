#include "enemies/mission_bullet_hit.h"

#include "enemies/death_anim_play.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/kit/kit_bullet.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigid_body.h"

namespace dt {

namespace {

constexpr float bulletForce = 1800.0f;

void push(RigidBody* body, const KitBullet& bullet, const RaycastHit& hit)
{
    if (body)
        body->addForceAtPosition(bullet.direction() * bulletForce, hit.point);
}

} // namespace

void missionBulletHit(const KitBullet& bullet, const RaycastHit& hit)
{
    if (!hit.object || !hit.collider)
        return;
    SceneObject& target = *hit.object;
    RigidBody* body = target.get<RigidBody>();
    push(body, bullet, hit);
    passToReceiver(bullet, hit);
    const SceneObject& struck = hit.collider->object();
    if (struck.compareTag(tag::Informer)) {
        push(body, bullet, hit);
        if (Animator* a = target.get<Animator>())
            a->play("Hit");
    }
    if (struck.compareTag(tag::Gangster))
        if (DeathAnimPlay* rider = target.get<DeathAnimPlay>()) {
            push(body, bullet, hit);
            rider->CountHit();
        }
}

} // namespace dt
