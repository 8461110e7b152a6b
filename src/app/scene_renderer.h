#pragma once

#include "app/gl_objects.h"
#include "app/gl_program.h"
#include "app/scene_batches.h"
#include "app/shape_meshes.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace dt {

class RenderEnvironment;
class World;

// What drawing a frame cost the GPU, the interface's part included where the
// front end adds it.
struct SceneStats {
    int drawCalls = 0;
    std::size_t shapesDrawn = 0;
    std::size_t triangles = 0;

    SceneStats& operator+=(const SceneStats& more)
    {
        drawCalls += more.drawCalls;
        shapesDrawn += more.shapesDrawn;
        triangles += more.triangles;
        return *this;
    }
};

// Draws the scene objects' RenderShapes as Camera::main() sees them: sky,
// sun, ambient light, fog and shadows, at the cost the quality level allows.
// Needs a current GL context for its whole life.
class SceneRenderer {
public:
    explicit SceneRenderer(GlslDialect dialect = GlslDialect::Desktop330);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // A frame in two steps, so that the caller can show the last frame in
    // between, while a software rasteriser is already at work on this one.
    // First all that stays off the screen: the shapes gathered, the shadow
    // map and, below full resolution, the picture itself.
    void drawOffscreen(const World& world, glm::ivec2 size, int qualityLevel);
    // Then the rest, into the default framebuffer of that size (always after
    // drawOffscreen); with no camera, only the sky.
    SceneStats drawOnScreen();

private:
    struct ShapeMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    struct Offscreen;
    struct ShadowMap;
    struct FrameUniforms;
    struct Frame;

    static void uploadMesh(const Mesh& mesh, ShapeMesh& into);
    void upload();
    void drawBatch(int slot, std::size_t count, std::size_t firstInstance);
    int drawCasters(const glm::mat4& lightMatrix);
    int drawShapes(bool transparent, const FrameUniforms& uniforms);
    void pointInstances(std::size_t firstInstance) const;
    int drawBlobs(const FrameUniforms& uniforms);
    void drawSky(const FrameUniforms& uniforms);
    // The shapes and the sky into the bound framebuffer, at the frame's target size.
    void drawView();

    // One variant per surface pattern, without and with the shadow map.
    std::array<std::array<std::unique_ptr<GlProgram>, 2>, surfacePatterns> shapePrograms_;
    GlProgram depthProgram_;
    GlProgram skyProgram_;
    GlProgram blobProgram_;
    GlProgram presentProgram_;
    std::array<std::array<ShapeMesh, meshDetails>, shapeKinds> meshes_;
    GlBuffer instances_;
    GlVertexArray emptyArray_;
    GlVertexArray blobArray_;
    GlBuffer blobCorners_;
    GlBuffer blobInstances_;
    GlTexture noShadow_;
    std::unique_ptr<Offscreen> offscreen_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<Frame> frame_;

    ComponentRoster<RenderEnvironment> environments_;
    ShapeGatherer gatherer_;
    GatheredScene scene_;
    std::vector<ShapeInstance> staging_;
    std::array<std::size_t, batchSlots> visibleOffsets_{};
    std::array<std::size_t, batchSlots> casterOffsets_{};
};

} // namespace dt
