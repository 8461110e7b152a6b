#pragma once

#include "platform/world.h"

#include <cstdint>
#include <vector>

namespace dt {

// Every component of one type in a world, active or not, found again only
// after components joined or left it: a search of the whole world each frame
// costs the renderer more than drawing some of what it finds. Callers still
// check each one is live (enabled, active, not being destroyed). The world
// must outlive the roster, or the roster must be dropped with it.
template <class T>
class ComponentRoster {
public:
    const std::vector<T*>& of(const World& world)
    {
        if (world_ != &world || changes_ != world.componentChanges()) {
            members_ = world.findComponents<T>(true);
            world_ = &world;
            changes_ = world.componentChanges();
        }
        return members_;
    }

private:
    const World* world_ = nullptr;
    std::uint64_t changes_ = 0;
    std::vector<T*> members_;
};

} // namespace dt
