#pragma once

#include "platform/component.h"
#include "platform/kit/kit_signal.h"
#include "platform/ref.h"

namespace dt {

// The kit's scene-wide events; the latest hub to be created is the one in use.
class KitEventHub : public Component {
public:
    static inline Ref<KitEventHub> Instance;

    KitSignal<int> PlayerHpChanged;
    KitSignal<> PlayerDied;
    // Asks the grenade in the player's hand to be let go of at once.
    KitSignal<> GrenadeFinish;
    KitSignal<SceneObject&> EnemyDied;

protected:
    void onCreate() override { Instance = this; }
};

} // namespace dt
