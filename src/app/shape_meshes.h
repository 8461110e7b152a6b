#pragma once

#include "platform/render/render_shape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace dt {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    // How far the vertex moves along y per unit of a capsule's stretch: -1 for
    // the lower cap, +1 for the upper one, 0 for every other shape.
    float stretch;
};

// A shape of unit size centred on the origin (inside -0.5..0.5 on each axis).
// Triangles wind so that cross(b - a, c - a) points out of the shape; in the
// game's left-handed space that is clockwise on screen.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

Mesh buildMesh(ShapeKind shape);

} // namespace dt
