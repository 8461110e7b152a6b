#include "player/my_bullet.h"

#include "enemies/enemy_states.h"
#include "game/vocabulary.h"
#include "platform/physics/collision.h"
#include "player/effects.h"
#include "player/rocket_target.h"

namespace dt {

void MyBullet::bindOperations(OperationTable& t) { t.add("DelayObjectHide", &MyBullet::DelayObjectHide); }

void MyBullet::DelayObjectHide() { object().setActive(false); }

void MyBullet::onCollisionEnter(const Collision& collision)
{
    if (!collision.object)
        return;
    if (Rocket)
        strikeRocket(*collision.object);
    else
        strikeBullet(*collision.object);
}

void MyBullet::strikeRocket(SceneObject& other)
{
    if (other.compareTag(tag::Ground)) {
        explode();
        remove();
    } else if (other.compareTag(tag::TrafficCar) || other.compareTag(tag::Car1) || other.compareTag(tag::Bike)) {
        if (RocketTarget* vehicle = other.getInParent<RocketTarget>(true))
            vehicle->TakeRocketHit();
        remove();
    } else if (other.compareTag(tag::Untagged)) {
        remove();
    } else if (other.compareTag(tag::Pedestrains) || other.compareTag(tag::Enemy)) {
        if (EnemyStates* enemy = other.get<EnemyStates>()) {
            explode();
            enemy->DoDamge(hitDamage, EnemyStates::plainHit, 0);
        }
        EnemyStates::Burned = true;
        remove();
    } else if (other.compareTag(tag::Police)) {
        if (EnemyStates* police = other.get<EnemyStates>()) {
            explode();
            police->DoDamge(hitDamage, EnemyStates::plainHit, 0);
        }
        remove();
    }
}

void MyBullet::strikeBullet(SceneObject& other)
{
    if (!other.compareTag(tag::Police))
        return;
    if (EnemyStates* police = other.get<EnemyStates>())
        police->DoDamge(hitDamage, EnemyStates::plainHit, 0);
    remove();
}

void MyBullet::explode()
{
    if (Explosion)
        instantiate(world(), *Explosion, Pose{transform().position(), Explosion->pose.rotation});
}

void MyBullet::remove() { removeObject(object()); }

} // namespace dt
