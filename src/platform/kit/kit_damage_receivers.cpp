/*
 * Routes a blow from a struck object to a fighter: deliverKitHit picks one receiver on the object,
 * and both receiver types share pass().
 */
#include "platform/kit/kit_damage_receivers.h"

#include "platform/kit/kit_fighter.h"

namespace dt {

namespace {

void pass(const Ref<KitFighter>& fighter, Component& receiver, const KitHit& hit)
{
    // A fighter set on the receiver wins over one on its own object; with neither, the hit is
    // dropped.
    KitFighter* target = fighter ? fighter.get() : receiver.get<KitFighter>();
    if (target)
        target->receiveHit(hit);
}

} // namespace

void KitEnemyDamageReceiver::receiveHit(const KitHit& hit) { pass(fighter, *this, hit); }

void KitZombieDamageReceiver::receiveHit(const KitHit& hit) { pass(fighter, *this, hit); }

bool deliverKitHit(SceneObject& object, const KitHit& hit)
{
    if (auto* enemy = object.get<KitEnemyDamageReceiver>()) {
        enemy->receiveHit(hit);
        return true;
    }
    if (auto* zombie = object.get<KitZombieDamageReceiver>()) {
        zombie->receiveHit(hit);
        return true;
    }
    return false;
}

} // namespace dt
