#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace dt {

// Particle effects are objects that play when shown; showing one again from
// the start restarts it.
inline void playEffect(const Ref<SceneObject>& effect)
{
    if (SceneObject* o = effect.get()) {
        o->setActive(false);
        o->setActive(true);
    }
}

// Takes an object out of play at once (no further contacts this step) and
// destroys it at the end of the frame.
inline void removeObject(SceneObject& object)
{
    object.setActive(false);
    object.world().destroy(object);
}

} // namespace dt
