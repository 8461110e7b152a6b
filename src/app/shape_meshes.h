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

// Round shapes and planes come in coarser versions for what is small or far
// on screen: detail 0 is the finest. Round shapes have roundDetails levels,
// each with fewer segments; a plane's grid steps down along each of its two
// axes on its own (gridSteps each way), so that a long street is cut only
// along its length.
constexpr int roundDetails = 3;
constexpr int gridSteps = 3;
// The most levels any shape has.
constexpr int meshDetails = gridSteps * gridSteps;
// Boxes have but one level.
int detailLevels(ShapeKind shape);

// How many segments go round a round shape at a detail level, and how many
// cells a plane's grid has along its x and z axes.
int sectorsAt(int detail);
int stacksAt(int detail);
glm::ivec2 planeCellsAt(int detail);

// Levels outside the shape's range get the nearest one.
Mesh buildMesh(ShapeKind shape, int detail = 0);

// How far (pixels) a coarser outline may stray from the finest one before
// a player could see the step to it.
constexpr float outlineTolerancePixels = 0.4f;
// The coarsest level whose outline keeps within that tolerance, for a round
// shape whose radius spans `radiusPixels` on screen.
int roundDetailFor(float radiusPixels);
// The coarsest grid whose cells stay within planeCellMetres along each axis,
// for a plane of `metres` along x and z.
constexpr float planeCellMetres = 16.0f;
int planeDetailFor(glm::vec2 metres);

} // namespace dt
