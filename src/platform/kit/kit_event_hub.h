#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/signal.h"

namespace dt {

// The kit's scene-wide events; the latest hub to be created is the one in use.
class KitEventHub : public Component {
public:
    static inline Ref<KitEventHub> Instance;

    Signal<int> PlayerHpChanged;
    Signal<> PlayerDied;
    // Asks the grenade in the player's hand to be let go of at once.
    Signal<> GrenadeFinish;

protected:
    void onCreate() override { Instance = this; }
};

} // namespace dt
