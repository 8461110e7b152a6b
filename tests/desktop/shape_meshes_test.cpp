#include "app/shape_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace dt::test {
namespace {

constexpr ShapeKind allShapes[] = {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Capsule,
                                   ShapeKind::Plane};

// Every level of every shape, traced.
template <class Check>
void forEveryMesh(Check check)
{
    // A failed ASSERT inside check leaves only the lambda, so the remaining meshes are still
    // examined.
    for (ShapeKind shape : allShapes)
        for (int detail = 0; detail < detailLevels(shape); ++detail) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " detail " << detail);
            check(shape, buildMesh(shape, detail));
        }
}

TEST(DesktopShapeMeshes, UnitShapesFitTheUnitCubeWithUnitNormals)
{
    forEveryMesh([](ShapeKind shape, const Mesh& mesh) {
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex sets both corners.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(low.x, -0.5f, 1e-4f);
        EXPECT_NEAR(high.x, 0.5f, 1e-4f);
        EXPECT_NEAR(high.y, shape == ShapeKind::Plane ? 0.0f : 0.5f, 1e-4f);
        // An index at or past the vertex count would read outside the vertex data when drawn.
        for (std::uint16_t i : mesh.indices)
            EXPECT_LT(i, mesh.vertices.size());
    });
}

// Back faces are culled, so a triangle wound the wrong way is a hole.
TEST(DesktopShapeMeshes, TrianglesWindOutwards)
{
    forEveryMesh([](ShapeKind shape, const Mesh& mesh) {
        int faces = 0;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[t]];
            const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
            glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle collapsed to a line or a point has no direction to test and covers no
            // pixels.
            if (glm::length(facing) < 1e-7f)
                continue;
            // Every shape is convex, or flat with its normal giving the side.
            glm::vec3 outwards = shape == ShapeKind::Plane ? a.normal : (a.position + b.position + c.position);
            // The sum of the corners is three times the triangle's centre. With the shape around
            // the origin it points outwards, and as only the sign of the product matters, it needs
            // no scaling.
            EXPECT_GT(glm::dot(facing, outwards), 0.0f) << "triangle " << t / 3;
            ++faces;
        }
        // A mesh made up of collapsed triangles alone would skip the checks in the loop and pass
        // without this.
        EXPECT_GT(faces, 0);
    });
}

TEST(DesktopShapeMeshes, OnlyCapsuleCapsStretch)
{
    forEveryMesh([](ShapeKind shape, const Mesh& mesh) {
        std::set<float> stretches;
        for (const MeshVertex& v : mesh.vertices) {
            stretches.insert(v.stretch);
            // The upper cap moves up, the lower one down; the equator belongs to both.
            if (v.stretch != 0.0f) {
                EXPECT_GE(v.stretch * v.position.y, -1e-6f);
            }
        }
        const std::set<float> expected =
            shape == ShapeKind::Capsule ? std::set<float>{-1.0f, 1.0f} : std::set<float>{0.0f};
        EXPECT_EQ(stretches, expected);
    });
}

TEST(DesktopShapeMeshes, PlaneShowsBothSides)
{
    int up = 0, down = 0;
    for (const MeshVertex& v : buildMesh(ShapeKind::Plane).vertices)
        (v.normal.y > 0 ? up : down) += 1;
    EXPECT_EQ(up, down);
    // One cell has 4 corners on a side, so more than 4 means the finest level is really
    // subdivided. Coarser levels may come down to a single cell, hence the looser check in the
    // loop.
    EXPECT_GT(up, 4);
    for (int detail = 1; detail < meshDetails; ++detail) {
        SCOPED_TRACE(detail);
        int coarseUp = 0, coarseDown = 0;
        for (const MeshVertex& v : buildMesh(ShapeKind::Plane, detail).vertices)
            (v.normal.y > 0 ? coarseUp : coarseDown) += 1;
        EXPECT_EQ(coarseUp, coarseDown);
        EXPECT_GE(coarseUp, 4);
    }
}

TEST(DesktopShapeMeshes, EachCoarserLevelHasFewerTriangles)
{
    for (ShapeKind shape : {ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Capsule}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ASSERT_EQ(detailLevels(shape), roundDetails);
        for (int detail = 1; detail < roundDetails; ++detail)
            EXPECT_LT(buildMesh(shape, detail).indices.size(), buildMesh(shape, detail - 1).indices.size());
    }
    // A plane's grid steps down along x (by gridSteps) and along z (by one) on its own.
    ASSERT_EQ(detailLevels(ShapeKind::Plane), meshDetails);
    for (int detail = 0; detail < meshDetails; ++detail) {
        SCOPED_TRACE(detail);
        const glm::ivec2 cells = planeCellsAt(detail);
        // The 12 is 2 triangles times 3 indices times 2 sides.
        EXPECT_EQ(buildMesh(ShapeKind::Plane, detail).indices.size(), static_cast<std::size_t>(cells.x * cells.y * 12))
            << "two triangles a cell on each side";
        // Levels are numbered like a table: detail / gridSteps is the step along x and detail %
        // gridSteps the step along z. At the last z step, detail + 1 would begin the next x step
        // instead, so it is skipped.
        if (detail % gridSteps + 1 < gridSteps) {
            EXPECT_EQ(planeCellsAt(detail + 1).x, cells.x);
            EXPECT_LT(planeCellsAt(detail + 1).y, cells.y);
        }
        if (detail + gridSteps < meshDetails) {
            EXPECT_LT(planeCellsAt(detail + gridSteps).x, cells.x);
            EXPECT_EQ(planeCellsAt(detail + gridSteps).y, cells.y);
        }
    }
    EXPECT_EQ(detailLevels(ShapeKind::Box), 1);
    EXPECT_EQ(buildMesh(ShapeKind::Sphere, 7).indices, buildMesh(ShapeKind::Sphere, roundDetails - 1).indices)
        << "a level past the coarsest is the coarsest";
}

// The outline of a sphere mesh strays furthest from the circle halfway between two of its vertices.
float outlineErrorPixels(int detail, float radiusPixels)
{
    // With n sectors, the middle of an edge lies at radius * cos(pi / n) from the centre, and the
    // gap to the circle is the error. For 8 sectors and a radius of 10 pixels that is about 0.76
    // pixels.
    return radiusPixels * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(sectorsAt(detail))));
}

TEST(DesktopShapeMeshes, RoundShapesTakeTheCoarsestLevelWhoseOutlineShowsNoStep)
{
    // The radii go up, so the level may only stay or fall; beginning at the coarsest puts no limit
    // on the first one.
    int previous = roundDetails - 1;
    for (float radius : {0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 9.0f, 12.0f, 20.0f, 50.0f, 400.0f}) {
        SCOPED_TRACE(radius);
        const int detail = roundDetailFor(radius);
        ASSERT_GE(detail, 0);
        ASSERT_LT(detail, roundDetails);
        EXPECT_LE(detail, previous) << "bigger on screen, never coarser";
        // Level 0 has nothing finer to turn to, so its error may pass the tolerance when the
        // radius is large enough.
        if (detail > 0) {
            EXPECT_LE(outlineErrorPixels(detail, radius), outlineTolerancePixels);
        }
        // Together with the check before it this fixes the level exactly: the chosen one is within
        // tolerance and the next coarser one is not.
        if (detail + 1 < roundDetails) {
            EXPECT_GT(outlineErrorPixels(detail + 1, radius), outlineTolerancePixels) << "a coarser one would do";
        }
        previous = detail;
    }
    EXPECT_EQ(roundDetailFor(400.0f), 0);
    EXPECT_EQ(roundDetailFor(1.0f), roundDetails - 1);
}

TEST(DesktopShapeMeshes, PlaneGridsKeepTheirCellsWithinReachAlongEachAxis)
{
    struct Case {
        const char* name;
        glm::vec2 metres;
        glm::ivec2 cells;
    };
    // The two axes are cut independently: 60 m in 4 cells gives 15 m a cell, and 254 m in 16 gives
    // about 15.9. A size of 0 still yields one cell, so there is a mesh to draw.
    const Case cases[] = {
        {"a street the length of the city", {14, 254}, {1, 16}},
        {"the same street running the other way", {254, 14}, {16, 1}},
        {"a sidewalk along a block", {3, 60}, {1, 4}},
        {"a square", {60, 60}, {4, 4}},
        {"a crossing", {1, 14}, {1, 1}},
        {"nothing at all", {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::ivec2 cells = planeCellsAt(planeDetailFor(c.metres));
        EXPECT_EQ(cells, c.cells);
        for (int axis = 0; axis < 2; ++axis)
            if (cells[axis] < 16) {
                // The test takes 16 cells as the finest cut and does not hold an axis that reached
                // it to the limit.
                EXPECT_LE(c.metres[axis] / static_cast<float>(cells[axis]), planeCellMetres);
            }
    }
}

} // namespace
} // namespace dt::test
