#include "app/scene_renderer.h"

#include "app/render_quality.h"
#include "app/scene_shaders.h"
#include "app/shape_meshes.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>

namespace dt {

namespace {

// Spread over the 90 m square below, 1024 texels are about 8.8 cm each, or 11.4 per metre.
constexpr int shadowMapSize = 1024;
// Half the width of the square around the camera that the shadow map covers, metres.
constexpr float shadowReach = 45.0f;

struct ViewSetup {
    glm::mat4 view;
    glm::mat4 projection;
    glm::vec3 eye;
    glm::vec3 forward;
};

ViewSetup viewOf(const Camera* camera, const Screen& screen)
{
    if (camera)
        return {camera->viewMatrix(), camera->projectionMatrix(), camera->transform().position(),
                camera->transform().forward()};
    // No camera: only the sky shows, seen level along +z.
    return {glm::mat4(1.0f),
            glm::perspectiveLH_NO(glm::radians(60.0f), screen.aspect(), 0.3f, 1000.0f),
            glm::vec3(0.0f),
            {0.0f, 0.0f, 1.0f}};
}

Environment environmentOf(const World& world, ComponentRoster<RenderEnvironment>& environments)
{
    // The first usable environment in roster order wins, and a default one serves when there is
    // none. It is returned by value, so the frame keeps its own copy.
    for (const RenderEnvironment* e : environments.of(world))
        if (e->enabled() && !e->destroyed() && e->object().activeInHierarchy())
            return *e;
    return {};
}

void setVec3(const GlProgram& p, const char* name, const glm::vec3& v)
{
    glUniform3fv(p.uniform(name), 1, glm::value_ptr(v));
}

void setMat4(const GlProgram& p, const char* name, const glm::mat4& m)
{
    glUniformMatrix4fv(p.uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// With a buffer bound, OpenGL reads the pointer argument as an offset into that buffer.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Light space of the shadow map: a square around the point ahead of the eye,
// snapped to whole texels so shadow edges do not crawl as the camera moves.
glm::mat4 lightViewProjection(const ViewSetup& view, const glm::vec3& lightTravel)
{
    // The centre lies 33.75 m ahead of the eye, so most of the 90 m square covers ground in front
    // of the camera and some remains behind it.
    glm::vec3 centre = view.eye + view.forward * shadowReach * 0.75f;
    // lookAt needs an up vector that is not parallel to the line of sight, so a nearly vertical
    // light takes z instead of y.
    glm::vec3 up = std::abs(lightTravel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light stands 90 m back from the centre and the depth range below ends at 180 m, which
    // leaves about 90 m on either side of the centre.
    glm::mat4 lightView = glm::lookAt(centre - lightTravel * shadowReach * 2.0f, centre, up);
    float texel = 2.0f * shadowReach / static_cast<float>(shadowMapSize);
    // The world origin serves as a fixed point: it is moved to a whole number of texels in light
    // space. At x = 1.00 with texels of 0.0879 it lies at 11.38 texels, rounds to 11 and shifts by
    // -0.033. The shift is applied after the light's rotation, so it runs along the texel grid.
    glm::vec2 origin{lightView * glm::vec4(0, 0, 0, 1)};
    glm::vec2 snap = glm::round(origin / texel) * texel - origin;
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * lightView;
    return glm::ortho(-shadowReach, shadowReach, -shadowReach, shadowReach, 0.1f, shadowReach * 4.0f) * lightView;
}

} // namespace

// A colour texture with a depth buffer, for the picture drawn at reduced resolution. The storage
// is fixed at construction, so drawOffscreen builds a new one when the target size changes.
struct SceneRenderer::Offscreen {
    GlFramebuffer framebuffer;
    GlTexture colour;
    GlRenderbuffer depth;
    glm::ivec2 size;

    explicit Offscreen(glm::ivec2 s) : size(s)
    {
        glBindTexture(GL_TEXTURE_2D, colour.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The filters are left for drawOnScreen, which sets both before sampling; the default
        // minifying filter expects mipmaps, and this texture has none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.id());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

namespace {
void makeDepthTexture(GLuint texture, int size)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sixteen bits hold depths 3 mm apart over the light's 180 m, far finer than
    // the shadow's bias, and a software renderer samples them faster than 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and returns how far the test passes,
    // so a point no farther from the light than the stored depth counts as lit. The shader must
    // read it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
}
} // namespace

struct SceneRenderer::ShadowMap {
    GlFramebuffer framebuffer;
    GlTexture depth;

    ShadowMap()
    {
        makeDepthTexture(depth.id(), shadowMapSize);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.id(), 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are both switched off for
        // this framebuffer.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// Values worked out once per frame and then shared by the sky, blob and shape passes. `toLight`
// points against the light's travel, `fogRange` holds start and end in metres, and the sky matrix
// leaves out the camera's position. `shadowMap` is true only when this frame has rendered a map.
struct SceneRenderer::FrameUniforms {
    glm::mat4 viewProjection;
    glm::mat4 inverseSkyViewProjection;
    glm::mat4 shadowMatrix;
    glm::vec3 eye;
    glm::vec3 toLight;
    glm::vec2 fogRange;
    bool shadowMap;
    Environment environment;
};

// Carries one frame from drawOffscreen to drawOnScreen. It is reset at the start of the first, so
// the statistics count a single frame.
struct SceneRenderer::Frame {
    FrameUniforms uniforms;
    RenderQuality quality;
    glm::ivec2 size;
    // Where the 3D picture goes: smaller than `size` when the quality draws it
    // at reduced resolution and stretches it onto the screen.
    glm::ivec2 target;
    SceneStats stats;

    bool scaled() const { return target != size; }
};

void SceneRenderer::uploadMesh(const Mesh& mesh, ShapeMesh& m)
{
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(m.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    namespace at = shaders::attribute;
    glEnableVertexAttribArray(at::position);
    glVertexAttribPointer(at::position, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(at::normal);
    glVertexAttribPointer(at::normal, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(at::stretch);
    glVertexAttribPointer(at::stretch, 1, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, stretch)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint location = at::firstInstanced; location <= at::lastInstanced; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

SceneRenderer::SceneRenderer(GlslDialect dialect)
    : depthProgram_("depth", shaders::depthVertex, shaders::depthFragment, dialect),
      skyProgram_("sky", shaders::skyVertex, shaders::skyFragment, dialect),
      blobProgram_("blob", shaders::blobVertex, shaders::blobFragment, dialect),
      presentProgram_("present", shaders::presentVertex, shaders::presentFragment, dialect),
      frame_(std::make_unique<Frame>())
{
    for (int pattern = 0; pattern < surfacePatterns; ++pattern)
        for (int shadows = 0; shadows < 2; ++shadows)
            shapePrograms_[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(shadows)] =
                std::make_unique<GlProgram>(
                    "shape", shaders::shapeVertex(static_cast<SurfacePattern>(pattern), shadows == 1),
                    shaders::shapeFragment(static_cast<SurfacePattern>(pattern), shadows == 1), dialect);
    for (int kind = 0; kind < shapeKinds; ++kind)
        for (int detail = 0; detail < detailLevels(static_cast<ShapeKind>(kind)); ++detail)
            uploadMesh(buildMesh(static_cast<ShapeKind>(kind), detail),
                       meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)]);

    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindVertexArray(blobArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, blobCorners_.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::attribute::blobCorner);
    glVertexAttribPointer(shaders::attribute::blobCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, blobInstances_.id());
    glEnableVertexAttribArray(shaders::attribute::blob);
    glVertexAttribPointer(shaders::attribute::blob, 4, GL_FLOAT, GL_FALSE, sizeof(BlobShadow), nullptr);
    glVertexAttribDivisor(shaders::attribute::blob, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    makeDepthTexture(noShadow_.id(), 1);
}

// Defined here, where Frame, Offscreen and ShadowMap are complete types, as the unique_ptr members
// need that to delete them.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::upload()
{
    staging_.clear();
    for (int slot = 0; slot < batchSlots; ++slot) {
        auto s = static_cast<std::size_t>(slot);
        // Offsets count instances, not bytes. If slot 0 holds 3 visible shapes and 2 casters, its
        // offsets are 0 and 3, and slot 1 starts at 5. The draws use these numbers, so the scene's
        // slots must not change between upload and the last draw.
        visibleOffsets_[s] = staging_.size();
        staging_.insert(staging_.end(), scene_.visible.slots[s].begin(), scene_.visible.slots[s].end());
        casterOffsets_[s] = staging_.size();
        staging_.insert(staging_.end(), scene_.casters.slots[s].begin(), scene_.casters.slots[s].end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(ShapeInstance)), staging_.data(),
                 GL_STREAM_DRAW);
}

void SceneRenderer::pointInstances(std::size_t firstInstance) const
{
    constexpr GLsizei stride = sizeof(ShapeInstance);
    const std::size_t base = firstInstance * sizeof(ShapeInstance);
    namespace at = shaders::attribute;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribPointer(at::modelRow0 + row, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + offsetof(ShapeInstance, modelRows) + row * sizeof(glm::vec4)));
    glVertexAttribPointer(at::size, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(ShapeInstance, size)));
    glVertexAttribPointer(at::scale, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(ShapeInstance, scale)));
    glVertexAttribPointer(at::colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(base + offsetof(ShapeInstance, colour)));
    glVertexAttribPointer(at::patternColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(base + offsetof(ShapeInstance, patternColour)));
}

void SceneRenderer::drawBatch(int slot, std::size_t count, std::size_t firstInstance)
{
    const BatchKey key = keyOfSlot(slot);
    const ShapeMesh& mesh = meshes_[static_cast<std::size_t>(key.shape)][static_cast<std::size_t>(key.detail)];
    glBindVertexArray(mesh.vertexArray.id());
    pointInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    frame_->stats.triangles += static_cast<std::size_t>(mesh.indexCount) / 3 * count;
}

int SceneRenderer::drawCasters(const glm::mat4& lightMatrix)
{
    // The caller has already bound the shadow framebuffer and set its viewport, culling and depth
    // offset. The number of draw calls is returned for the statistics.
    depthProgram_.use();
    setMat4(depthProgram_, "uViewProjection", lightMatrix);
    int calls = 0;
    for (int slot = 0; slot < batchSlots; ++slot)
        if (auto& casters = scene_.casters.slots[static_cast<std::size_t>(slot)]; !casters.empty()) {
            drawBatch(slot, casters.size(), casterOffsets_[static_cast<std::size_t>(slot)]);
            ++calls;
        }
    return calls;
}

int SceneRenderer::drawShapes(bool transparent, const FrameUniforms& u)
{
    glEnable(GL_CULL_FACE);
    int calls = 0;
    for (int slot : drawingOrder()) {
        const BatchKey key = keyOfSlot(slot);
        const auto& instances = scene_.visible.slots[static_cast<std::size_t>(slot)];
        if (instances.empty() || key.transparent != transparent)
            continue;
        const GlProgram& p =
            *shapePrograms_[static_cast<std::size_t>(key.pattern)][u.shadowMap && key.shadowed ? 1 : 0];
        p.use();
        setMat4(p, "uViewProjection", u.viewProjection);
        setMat4(p, "uShadowMatrix", u.shadowMatrix);
        setVec3(p, "uToLight", u.toLight);
        setVec3(p, "uLightColour", u.environment.lightColour);
        setVec3(p, "uSkyAmbient", u.environment.skyAmbient);
        setVec3(p, "uGroundAmbient", u.environment.groundAmbient);
        setVec3(p, "uFogColour", u.environment.skyHorizon);
        setVec3(p, "uEye", u.eye);
        glUniform2f(p.uniform("uFogRange"), u.fogRange.x, u.fogRange.y);
        glUniform1i(p.uniform("uShadowMap"), 1);
        drawBatch(slot, instances.size(), visibleOffsets_[static_cast<std::size_t>(slot)]);
        ++calls;
    }
    return calls;
}

int SceneRenderer::drawBlobs(const FrameUniforms& u)
{
    if (scene_.blobs.empty())
        return 0;
    glBindBuffer(GL_ARRAY_BUFFER, blobInstances_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene_.blobs.size() * sizeof(BlobShadow)),
                 scene_.blobs.data(), GL_STREAM_DRAW);
    blobProgram_.use();
    setMat4(blobProgram_, "uViewProjection", u.viewProjection);
    setVec3(blobProgram_, "uEye", u.eye);
    glUniform2f(blobProgram_.uniform("uFogRange"), u.fogRange.x, u.fogRange.y);
    glUniform1f(blobProgram_.uniform("uReach"), blobShadowReach);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glBindVertexArray(blobArray_.id());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scene_.blobs.size()));
    frame_->stats.triangles += 2 * scene_.blobs.size();
    glDisable(GL_POLYGON_OFFSET_FILL);
    return 1;
}

void SceneRenderer::drawSky(const FrameUniforms& u)
{
    skyProgram_.use();
    // The inverse turns screen positions back into view directions. Camera translation was left
    // out of the matrix, so the sky does not shift as the camera moves.
    setMat4(skyProgram_, "uInverseViewProjection", u.inverseSkyViewProjection);
    setVec3(skyProgram_, "uZenith", u.environment.skyZenith);
    setVec3(skyProgram_, "uHorizon", u.environment.skyHorizon);
    setVec3(skyProgram_, "uGround", u.environment.skyGround);
    setVec3(skyProgram_, "uToLight", u.toLight);
    setVec3(skyProgram_, "uLightColour", u.environment.lightColour);
    glDisable(GL_CULL_FACE);
    // The draw reads no vertex buffer; the three corners come from the vertex shader, but core
    // OpenGL still wants a vertex array bound.
    glBindVertexArray(emptyArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::drawOffscreen(const World& world, glm::ivec2 size, int qualityLevel)
{
    Frame& f = *frame_;
    f = Frame{};
    f.quality = renderQuality(qualityLevel);
    f.size = size;
    const Screen& screen = world.engine().screen();
    const Camera* camera = Camera::main(screen);
    const ViewSetup view = viewOf(camera, screen);
    const float drawDistance = camera ? std::min(f.quality.drawDistance, camera->farClip) : f.quality.drawDistance;
    FrameUniforms& u = f.uniforms;
    u.environment = environmentOf(world, environments_);
    const glm::vec3 lightTravel = glm::normalize(u.environment.lightDirection);
    u.toLight = -lightTravel;
    u.viewProjection = view.projection * view.view;
    u.inverseSkyViewProjection = glm::inverse(view.projection * glm::mat4(glm::mat3(view.view)));
    u.eye = view.eye;
    u.fogRange = {drawDistance * u.environment.fogStart, drawDistance};
    u.shadowMap = camera && f.quality.shadows == ShadowKind::Map;
    const glm::mat4 lightMatrix = u.shadowMap ? lightViewProjection(view, lightTravel) : glm::mat4(1.0f);
    u.shadowMatrix =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) * lightMatrix;

    f.target = glm::max(glm::ivec2(glm::round(glm::vec2(size) * f.quality.resolutionScale)), glm::ivec2(1));
    scene_.clear();
    if (camera) {
        const float pixelsAtOneMetre = 0.5f * static_cast<float>(f.target.y) * view.projection[1][1];
        const float texelsPerMetre = static_cast<float>(shadowMapSize) / (2.0f * shadowReach);
        gatherer_.gather(world, {Frustum(u.viewProjection), view.eye, drawDistance, pixelsAtOneMetre},
                         u.shadowMap ? std::optional<CasterVolume>(CasterVolume{Frustum(lightMatrix), texelsPerMetre})
                                     : std::nullopt,
                         f.quality.shadows == ShadowKind::Blob, scene_);
    }
    upload();
    f.stats.shapesDrawn = scene_.visible.instanceCount();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    if (u.shadowMap) {
        if (!shadowMap_)
            shadowMap_ = std::make_unique<ShadowMap>();
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_->framebuffer.id());
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Only the faces towards the light: the shapes are closed, so the
        // faces behind them change no depth and would only cost fill. The
        // light's view is right-handed, the camera's left-handed, so the
        // faces towards the light wind the other way.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        f.stats.drawCalls += drawCasters(lightMatrix);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
    }

    if (f.scaled()) {
        if (!offscreen_ || offscreen_->size != f.target)
            offscreen_ = std::make_unique<Offscreen>(f.target);
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_->framebuffer.id());
        drawView();
    }
    // The rasteriser starts on all this while the caller swaps the last frame.
    glFlush();
}

void SceneRenderer::drawView()
{
    Frame& f = *frame_;
    glViewport(0, 0, f.target.x, f.target.y);
    glClear(GL_DEPTH_BUFFER_BIT);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.uniforms.shadowMap ? shadowMap_->depth.id() : noShadow_.id());
    glActiveTexture(GL_TEXTURE0);
    f.stats.drawCalls += drawShapes(false, f.uniforms);
    // The sky fills only what the shapes left at the far plane.
    drawSky(f.uniforms);
    ++f.stats.drawCalls;
    ++f.stats.triangles;
    // A software rasteriser can start on the opaque part while the rest is prepared.
    glFlush();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (f.quality.shadows == ShadowKind::Blob)
        f.stats.drawCalls += drawBlobs(f.uniforms);
    f.stats.drawCalls += drawShapes(true, f.uniforms);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

SceneStats SceneRenderer::drawOnScreen()
{
    Frame& f = *frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!f.scaled()) {
        drawView();
        return f.stats;
    }
    // A textured triangle: software renderers stretch this way faster than by blitting.
    glViewport(0, 0, f.size.x, f.size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    presentProgram_.use();
    glUniform1i(presentProgram_.uniform("uPicture"), 0);
    glBindTexture(GL_TEXTURE_2D, offscreen_->colour.id());
    const GLint filter = f.quality.sharpUpscale ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(emptyArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++f.stats.drawCalls;
    ++f.stats.triangles;
    return f.stats;
}

} // namespace dt
