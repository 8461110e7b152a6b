#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// A checkpoint of a mission: on foot it releases its enemies and shows the next
// point; in the level's vehicle it counts as passed and shows the next point.
// It removes itself once passed.
class DestroyObjectss : public Component {
public:
    // Waiting inactive in the scene until the player arrives on foot.
    std::vector<Ref<SceneObject>> Level2Gangsters;
    // The next checkpoint or marker; may be empty.
    Ref<SceneObject> NextPoint;

    // The checkpoint now waiting for the player (routes show one at a time),
    // for a minimap or marker to point at; null when none is out.
    static DestroyObjectss* active(const World& world);

protected:
    void onTriggerEnter(Collider& other) override;

private:
    void passOnFoot();
    void passByVehicle();
    void removeSelf();

    // Several colliders of one body may enter in the same step, before the
    // removal takes effect at the end of the frame.
    bool passed = false;
};

} // namespace dt
