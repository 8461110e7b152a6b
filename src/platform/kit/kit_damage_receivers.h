#pragma once

#include "platform/component.h"
#include "platform/kit/kit_hit.h"
#include "platform/ref.h"

namespace dt {

class KitFighter;

// Where kit weapons deliver their blows on a human enemy or a zombie. The
// fighter is the one on the same object when none is set.
class KitEnemyDamageReceiver : public Component {
public:
    Ref<KitFighter> fighter;
    void receiveHit(const KitHit& hit);
};

class KitZombieDamageReceiver : public Component {
public:
    Ref<KitFighter> fighter;
    void receiveHit(const KitHit& hit);
};

// The receiver on `object`, the human-enemy one first; false when there is none.
bool deliverKitHit(SceneObject& object, const KitHit& hit);

} // namespace dt
