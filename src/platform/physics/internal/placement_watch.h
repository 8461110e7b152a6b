#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace dt {

class SceneObject;

// The local placements of an object and of its ancestors up to a stop (the
// root when none), as last seen. Comparing them spots a move by code anywhere
// up the chain without working out world poses; an unchanged world stamp
// answers at once that nothing moved.
class PlacementWatch {
public:
    enum class Change { None, Moved, Reparented };

    void capture(const SceneObject& object, const SceneObject* stopAt = nullptr);
    // A move above the stop only (the body carrying a part) is no change, and
    // is taken as seen.
    Change check(const SceneObject& object, const SceneObject* stopAt = nullptr);

private:
    Change compare(const SceneObject& object, const SceneObject* stopAt) const;

    std::uint32_t stamp_ = 0;
    struct Link {
        const SceneObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> links_;
};

} // namespace dt
