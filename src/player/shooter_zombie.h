#pragma once

#include "platform/kit/kit_fighter.h"
#include "platform/ref.h"
#include "platform/template.h"

namespace dt {

class AudioSource;

// The kit's zombie as this game fights it: the player's fists take Damage hit
// points each and a zombie floored by them drops cash.
class ShooterZombie : public KitZombie {
public:
    // Hit points lost per fist.
    int Damage = 0;
    Ref<AudioSource> DeathSound;
    // The cash pickup dropped at death.
    TemplateRef CashPrepab;
    // A fist is inside the zombie and has already counted.
    bool Once = false;

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace dt
