#include "app/shape_meshes.h"

#include <gtest/gtest.h>

#include <set>

namespace dt::test {
namespace {

constexpr ShapeKind allShapes[] = {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Capsule,
                                   ShapeKind::Plane};

TEST(DesktopShapeMeshes, UnitShapesFitTheUnitCubeWithUnitNormals)
{
    for (ShapeKind shape : allShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        Mesh mesh = buildMesh(shape);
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
    }
}

// Back faces are culled, so a triangle wound the wrong way is a hole.
TEST(DesktopShapeMeshes, TrianglesWindOutwards)
{
    for (ShapeKind shape : allShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        Mesh mesh = buildMesh(shape);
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
    }
}

TEST(DesktopShapeMeshes, OnlyCapsuleCapsStretch)
{
    for (ShapeKind shape : allShapes) {
        std::set<float> stretches;
        for (const MeshVertex& v : buildMesh(shape).vertices) {
            stretches.insert(v.stretch);
            // The upper cap moves up, the lower one down; the equator belongs to both.
            if (v.stretch != 0.0f) {
                EXPECT_GE(v.stretch * v.position.y, -1e-6f);
            }
        }
        const std::set<float> expected = shape == ShapeKind::Capsule ? std::set<float>{-1.0f, 1.0f} : std::set<float>{0.0f};
        EXPECT_EQ(stretches, expected);
    }
}

TEST(DesktopShapeMeshes, PlaneShowsBothSides)
{
    int up = 0, down = 0;
    for (const MeshVertex& v : buildMesh(ShapeKind::Plane).vertices)
        (v.normal.y > 0 ? up : down) += 1;
    EXPECT_EQ(up, down);
    EXPECT_GT(up, 4);
}

} // namespace
} // namespace dt::test
