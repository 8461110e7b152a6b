#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace dt {

// The one instance of a service component, on an object of its own that
// outlives scene loads: made on first use, and made again should it have
// been destroyed. `current` is the service's own slot.
template <typename Service>
Service& persistentService(World& world, Ref<Service>& current, const char* holderName)
{
    if (!current) {
        SceneObject& holder = world.create(holderName);
        holder.keepAcrossScenes();
        current = holder.add<Service>();
    }
    return *current;
}

} // namespace dt
