#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace dt {

class SceneObject;

// The local placements of an object and of its ancestors up to a stop (the
// root when none), as last seen. Comparing them spots a move by code anywhere
// up the chain without working out world poses.
class PlacementWatch {
public:
    enum class Change { None, Moved, Reparented };

    void capture(const SceneObject& object, const SceneObject* stopAt = nullptr);
    Change check(const SceneObject& object, const SceneObject* stopAt = nullptr) const;

private:
    struct Link {
        const SceneObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> links_;
};

} // namespace dt
