#pragma once

#include "app/component_roster.h"
#include "app/frustum.h"
#include "app/shape_meshes.h"
#include "platform/render/render_shape.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dt {

class SceneObject;
class World;

// One shape to draw, laid out as the instance buffer holds it.
struct ShapeInstance {
    // World matrix of the shape's centre (object transform, then `centre`),
    // rows 0..2 of it; it carries the object's scale but not the shape's size.
    std::array<glm::vec4, 3> modelRows;
    // xyz: the shape's size; w: how far each capsule cap moves out from the
    // centre (0 for other shapes).
    glm::vec4 size;
    // xyz: the object's world scale, so patterns measure metres; w: metres of one pattern repeat.
    glm::vec4 scale;
    std::uint32_t colour;
    std::uint32_t patternColour;
};

// Blob shadows are made only this near the eye (metres) and fade out
// towards it: far off they would cost more than they show.
constexpr float blobShadowReach = 40.0f;

// A soft shadow blot on the ground under a shape: centre and radius, metres.
struct BlobShadow {
    glm::vec4 centreRadius;
};

// Shapes that share a mesh (kind and detail level), a pattern,
// see-through-ness and whether the shadow map reaches them go in one
// instanced draw, so the draw count does not grow with the shape count.
struct BatchKey {
    ShapeKind shape;
    SurfacePattern pattern;
    bool transparent;
    int detail = 0;
    // Inside the shadow map's volume: only these pay for its lookup.
    bool shadowed = false;
    bool operator==(const BatchKey&) const = default;
};

constexpr int shapeKinds = 5;
constexpr int surfacePatterns = 6;
static_assert(surfacePatterns == static_cast<int>(SurfacePattern::Glow) + 1, "one slot for every pattern");
constexpr int batchSlots = shapeKinds * surfacePatterns * meshDetails * 2 * 2;

// Slots of opaque batches come before all see-through ones.
int slotOf(const BatchKey& key);
BatchKey keyOfSlot(int slot);

// Every slot once, in the order the batches are drawn: opaque before
// see-through; among the opaque, planes first: they lie over the ground and
// the ground box under them then fails the depth test instead of being shaded.
const std::array<int, batchSlots>& drawingOrder();

struct ShapeBatches {
    std::array<std::vector<ShapeInstance>, batchSlots> slots;

    // Keeps the vectors' room for the next frame.
    void clear();
    std::size_t instanceCount() const;
    int batchCount() const;
};

// Shapes whose bounding sphere's radius spans less than this many pixels
// are left out: they would cover a pixel now and then, and flicker.
constexpr float smallestRadiusPixels = 0.5f;

struct ViewVolume {
    Frustum frustum;
    glm::vec3 eye;
    float drawDistance;
    // Pixels that one metre spans one metre in front of the eye (half the
    // picture's height times the projection's y scale); 0 draws every shape
    // whatever its size, at the finest detail.
    float pixelsAtOneMetre = 0.0f;
};

// The shadow map's volume and its texels per metre (0: every size, finest detail).
struct CasterVolume {
    Frustum frustum;
    float texelsPerMetre = 0.0f;
};

// What one frame draws.
struct GatheredScene {
    ShapeBatches visible;
    // Opaque shadow casters inside the shadow map's volume (pattern None,
    // not `shadowed`); planes take shadows but cast none.
    ShapeBatches casters;
    std::vector<BlobShadow> blobs;

    void clear();
};

ShapeInstance makeInstance(const RenderShape& shape, const glm::mat4& objectToWorld);
// The sphere around the instance's shape, world space.
glm::vec4 boundingSphere(const RenderShape& shape, const ShapeInstance& instance);

// Opaque batches nearest first, so hidden surfaces cost no shading; see-through
// ones farthest first, so they blend over what lies behind them.
void sortForDrawing(ShapeBatches& batches, const glm::vec3& eye);

// The mesh level a shape is drawn with when its instance spans `pixelsPerMetre`.
int detailOf(const RenderShape& shape, const ShapeInstance& instance, float pixelsPerMetre);

// World matrices of scene objects, each worked out once until cleared: the
// parts of a person share the chain of bones above them.
class WorldMatrices {
public:
    void clear() { known_.clear(); }
    // The same as the object's Transform::localToWorld().
    const glm::mat4& of(const SceneObject& object);

private:
    std::unordered_map<const SceneObject*, glm::mat4> known_;
};

// Gathers the shapes of a world frame after frame (see gatherShapes),
// keeping the list of shapes between frames while no component joins or
// leaves. The world must outlive it.
class ShapeGatherer {
public:
    void gather(const World& world, const ViewVolume& view, const std::optional<CasterVolume>& casterVolume, bool blobs,
                GatheredScene& out);

private:
    ComponentRoster<RenderShape> shapes_;
    WorldMatrices matrices_;
};

// Every enabled RenderShape on an active object that the view can see, big
// enough to show (`shadowed` when inside `casterVolume`), plus the shadow
// casters inside `casterVolume` when given,
// plus blob shadows for the visible casters within blobShadowReach when
// `blobs` is set; each at the detail its size on screen (or in the shadow
// map) needs, sorted for drawing.
void gatherShapes(const World& world, const ViewVolume& view, const std::optional<CasterVolume>& casterVolume,
                  bool blobs, GatheredScene& out);

} // namespace dt
