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
        glm::vec3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(low.x, -0.5f, 1e-4f);
        EXPECT_NEAR(high.x, 0.5f, 1e-4f);
        EXPECT_NEAR(high.y, shape == ShapeKind::Plane ? 0.0f : 0.5f, 1e-4f);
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
            if (glm::length(facing) < 1e-7f)
                continue;
            // Every shape is convex, or flat with its normal giving the side.
            glm::vec3 outwards = shape == ShapeKind::Plane ? a.normal : (a.position + b.position + c.position);
            EXPECT_GT(glm::dot(facing, outwards), 0.0f) << "triangle " << t / 3;
            ++faces;
        }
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
        const std::set<float> expected = shape == ShapeKind::Capsule ? std::set<float>{-1.0f, 1.0f} : std::set<float>{0.0f};
        EXPECT_EQ(stretches, expected);
    });
}

TEST(DesktopShapeMeshes, PlaneShowsBothSides)
{
    int up = 0, down = 0;
    for (const MeshVertex& v : buildMesh(ShapeKind::Plane).vertices)
        (v.normal.y > 0 ? up : down) += 1;
    EXPECT_EQ(up, down);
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
    for (ShapeKind shape : {ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Plane}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ASSERT_EQ(detailLevels(shape), meshDetails);
        for (int detail = 1; detail < meshDetails; ++detail)
            EXPECT_LT(buildMesh(shape, detail).indices.size(), buildMesh(shape, detail - 1).indices.size());
    }
    EXPECT_EQ(detailLevels(ShapeKind::Box), 1);
    EXPECT_EQ(buildMesh(ShapeKind::Sphere, 7).indices, buildMesh(ShapeKind::Sphere, meshDetails - 1).indices)
        << "a level past the coarsest is the coarsest";
}

// The outline of a sphere mesh strays furthest from the circle halfway between two of its vertices.
float outlineErrorPixels(int detail, float radiusPixels)
{
    return radiusPixels * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(sectorsAt(detail))));
}

TEST(DesktopShapeMeshes, RoundShapesTakeTheCoarsestLevelWhoseOutlineShowsNoStep)
{
    int previous = meshDetails - 1;
    for (float radius : {0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 9.0f, 12.0f, 20.0f, 50.0f, 400.0f}) {
        SCOPED_TRACE(radius);
        const int detail = roundDetailFor(radius);
        ASSERT_GE(detail, 0);
        ASSERT_LT(detail, meshDetails);
        EXPECT_LE(detail, previous) << "bigger on screen, never coarser";
        if (detail > 0) {
            EXPECT_LE(outlineErrorPixels(detail, radius), outlineTolerancePixels);
        }
        if (detail + 1 < meshDetails) {
            EXPECT_GT(outlineErrorPixels(detail + 1, radius), outlineTolerancePixels) << "a coarser one would do";
        }
        previous = detail;
    }
    EXPECT_EQ(roundDetailFor(400.0f), 0);
    EXPECT_EQ(roundDetailFor(1.0f), meshDetails - 1);
}

TEST(DesktopShapeMeshes, PlaneGridsKeepTheirCellsWithinReach)
{
    struct Case {
        float metres;
        int detail;
    };
    // A street the length of the city, a sidewalk along a block, a crossing.
    const Case cases[] = {{254.0f, 0}, {60.0f, 1}, {14.0f, 2}, {0.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(planeDetailFor(c.metres), c.detail);
        if (c.detail > 0) {
            EXPECT_LE(c.metres / static_cast<float>(planeCellsAt(planeDetailFor(c.metres))), planeCellMetres);
        }
    }
}

} // namespace
} // namespace dt::test
