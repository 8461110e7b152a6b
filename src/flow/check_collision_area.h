#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"

#include <vector>

namespace dt {

// Watches the spot where the phone summons vehicles: something on the
// spawn-area layer standing in it keeps a new vehicle from being placed.
class CheckCollisionArea : public Component {
public:
    // One flag for every sensor: either leaving clears it.
    static inline RunStatic<bool> CollisionDetected{false};

    // Whether the flag holds for something other than `replaced` (the
    // vehicles a summon is about to remove). Objects destroyed while inside
    // never leave, so they no longer count; a flag raised with nothing seen
    // entering still blocks.
    static bool blocksSummon(const std::vector<SceneObject*>& replaced);

protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // What stands in the spot now, beside the flag.
    static inline RunStatic<std::vector<Ref<SceneObject>>> occupants_{};
};

} // namespace dt
