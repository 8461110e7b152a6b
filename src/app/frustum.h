#pragma once

#include <glm/glm.hpp>

#include <array>

namespace dt {

// The six planes of a view volume, to skip shapes nobody can see.
class Frustum {
public:
    // From a projection × view matrix with clip z in -1..1.
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane.
    bool mayContain(const glm::vec3& centre, float radius) const;

private:
    // Normalized (normal, distance); inside means dot(normal, p) + distance >= 0.
    std::array<glm::vec4, 6> planes_;
};

} // namespace dt
