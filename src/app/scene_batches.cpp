#include "app/scene_batches.h"

#include "app/colour_math.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace dt {

namespace {

// Keeps a factor away from zero (sign kept) so the shader may divide by it.
float nonZero(float v)
{
    // Zero, of either sign, becomes +0.0001 and -0.00001 becomes -0.0001; anything at least that
    // large passes unchanged.
    constexpr float smallest = 1e-4f;
    return std::abs(v) >= smallest ? v : (v < 0.0f ? -smallest : smallest);
}

// Half the shape's extents in the object's units, before its scale.
glm::vec3 halfExtents(const RenderShape& shape)
{
    // A capsule shorter than it is wide counts as a ball of its width, which matches makeInstance,
    // where the cap stretch cannot go below zero. A plane has no thickness whatever its y size
    // says.
    glm::vec3 s = glm::abs(shape.size) * 0.5f;
    switch (shape.shape) {
    case ShapeKind::Plane:
        return {s.x, 0.0f, s.z};
    case ShapeKind::Capsule:
        return {s.x, std::max(s.y, s.x), s.z};
    default:
        return s;
    }
}

// Half the extent of a turned and scaled box along one world axis, given that axis's row of the
// model matrix. Taking absolute values picks the farthest corner: a cube of half size 1 turned 45
// degrees about y reaches 0.71 + 0.71 = 1.41 along x.
float extentAlong(const glm::vec4& row, const glm::vec3& half) { return glm::dot(glm::abs(glm::vec3(row)), half); }

// Metres, after the object's scale.
glm::vec3 worldSize(const ShapeInstance& instance)
{
    return glm::abs(glm::vec3(instance.size) * glm::vec3(instance.scale));
}

} // namespace

int slotOf(const BatchKey& key)
{
    // The key is packed as digits of a mixed-radix number, with transparency the highest digit and
    // `shadowed` the lowest. An opaque key with shape value 1 and pattern value 2 gives 1 * 5 + 2
    // = 7 here; the same key see-through gives 32.
    const int kindAndPattern = (key.transparent ? shapeKinds * surfacePatterns : 0) +
                               static_cast<int>(key.shape) * surfacePatterns + static_cast<int>(key.pattern);
    return (kindAndPattern * meshDetails + key.detail) * 2 + (key.shadowed ? 1 : 0);
}

BatchKey keyOfSlot(int slot)
{
    // Takes the digits off in the reverse order of slotOf, lowest first. The two must change
    // together, because the renderer recovers mesh, pattern and transparency from the slot number.
    const bool shadowed = slot % 2 == 1;
    const int mesh = slot / 2;
    const int kindAndPattern = mesh / meshDetails;
    bool transparent = kindAndPattern >= shapeKinds * surfacePatterns;
    int rest = kindAndPattern % (shapeKinds * surfacePatterns);
    return {static_cast<ShapeKind>(rest / surfacePatterns), static_cast<SurfacePattern>(rest % surfacePatterns),
            transparent, mesh % meshDetails, shadowed};
}

const std::array<int, batchSlots>& drawingOrder()
{
    // Built once, on first use. The five loops yield exactly batchSlots entries, so `kinds` must
    // list each shape kind once: a missing kind would leave zeros that repeat slot 0, and an extra
    // one would write past the array.
    static const std::array<int, batchSlots> order = [] {
        constexpr ShapeKind kinds[] = {ShapeKind::Plane, ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Sphere,
                                       ShapeKind::Capsule};
        std::array<int, batchSlots> slots{};
        std::size_t next = 0;
        for (bool transparent : {false, true})
            for (ShapeKind kind : kinds)
                for (int pattern = 0; pattern < surfacePatterns; ++pattern)
                    for (int detail = 0; detail < meshDetails; ++detail)
                        for (bool shadowed : {true, false})
                            slots[next++] =
                                slotOf({kind, static_cast<SurfacePattern>(pattern), transparent, detail, shadowed});
        return slots;
    }();
    return order;
}

void ShapeBatches::clear()
{
    for (auto& slot : slots)
        slot.clear();
}

std::size_t ShapeBatches::instanceCount() const
{
    std::size_t n = 0;
    for (const auto& slot : slots)
        n += slot.size();
    return n;
}

int ShapeBatches::batchCount() const
{
    return static_cast<int>(std::ranges::count_if(slots, [](const auto& slot) { return !slot.empty(); }));
}

void GatheredScene::clear()
{
    visible.clear();
    casters.clear();
    blobs.clear();
}

void sortForDrawing(ShapeBatches& batches, const glm::vec3& eye)
{
    // The position sits in the w of the three model rows. Squared distances sort the same way as
    // distances and save the root.
    auto distance2 = [&eye](const ShapeInstance& i) {
        glm::vec3 d = glm::vec3(i.modelRows[0].w, i.modelRows[1].w, i.modelRows[2].w) - eye;
        return glm::dot(d, d);
    };
    for (int slot = 0; slot < batchSlots; ++slot) {
        auto& instances = batches.slots[static_cast<std::size_t>(slot)];
        if (keyOfSlot(slot).transparent)
            std::ranges::sort(instances, std::greater<>{}, distance2);
        else
            std::ranges::sort(instances, std::less<>{}, distance2);
    }
}

ShapeInstance makeInstance(const RenderShape& shape, const glm::mat4& objectToWorld)
{
    glm::mat4 m = glm::translate(objectToWorld, shape.centre);
    ShapeInstance out{};
    for (int r = 0; r < 3; ++r)
        out.modelRows[static_cast<std::size_t>(r)] = {m[0][r], m[1][r], m[2][r], m[3][r]};
    glm::vec3 size = shape.size;
    float stretch = 0.0f;
    if (shape.shape == ShapeKind::Capsule) {
        stretch = std::max(shape.size.y - shape.size.x, 0.0f) * 0.5f;
        size.y = shape.size.x;
    } else if (shape.shape == ShapeKind::Plane) {
        size.y = 1.0f;
    }
    glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    out.size = {nonZero(size.x), nonZero(size.y), nonZero(size.z), stretch};
    out.scale = {nonZero(scale.x), nonZero(scale.y), nonZero(scale.z), std::max(shape.patternScale, 0.05f)};
    out.colour = packRgba8(shape.drawnColour());
    out.patternColour = packRgba8(shape.patternColour);
    return out;
}

glm::vec4 boundingSphere(const RenderShape& shape, const ShapeInstance& instance)
{
    glm::vec3 centre{instance.modelRows[0].w, instance.modelRows[1].w, instance.modelRows[2].w};
    // The radius reaches a corner of the scaled box, so it holds at any rotation: half extents 1,
    // 1, 1 give 1.73. The instance must have been made from this same shape.
    return {centre, glm::length(glm::abs(glm::vec3(instance.scale)) * halfExtents(shape))};
}

int detailOf(const RenderShape& shape, const ShapeInstance& instance, float pixelsPerMetre)
{
    const glm::vec3 metres = worldSize(instance);
    switch (shape.shape) {
    case ShapeKind::Box:
        return 0;
    case ShapeKind::Plane:
        // The grid carries the fog, which follows metres, not pixels.
        return planeDetailFor({metres.x, metres.z});
    case ShapeKind::Sphere:
        return pixelsPerMetre > 0.0f ? roundDetailFor(0.5f * std::max({metres.x, metres.y, metres.z}) * pixelsPerMetre)
                                     : 0;
    case ShapeKind::Cylinder:
    case ShapeKind::Capsule:
        return pixelsPerMetre > 0.0f ? roundDetailFor(0.5f * std::max(metres.x, metres.z) * pixelsPerMetre) : 0;
    }
    return 0;
}

const glm::mat4& WorldMatrices::of(const SceneObject& object)
{
    // A miss climbs the parents recursively and stores each matrix on the way, so siblings find
    // the chain ready. The returned reference stays valid while more objects are added, because
    // unordered_map does not move its elements, but clear() ends it.
    if (auto found = known_.find(&object); found != known_.end())
        return found->second;
    // Translation x rotation x scale, as the transform builds it.
    const Transform& t = object.transform();
    glm::mat4 local = glm::mat4_cast(t.localRotation());
    for (int axis = 0; axis < 3; ++axis)
        local[axis] *= t.localScale()[axis];
    local[3] = glm::vec4(t.localPosition(), 1.0f);
    const SceneObject* parent = object.parent();
    const glm::mat4 world = parent ? of(*parent) * local : local;
    return known_.emplace(&object, world).first->second;
}

void gatherShapes(const World& world, const ViewVolume& view, const std::optional<CasterVolume>& casterVolume,
                  bool blobs, GatheredScene& out)
{
    // The temporary gatherer starts with an empty roster and cache, so nothing carries over
    // between calls; a caller drawing many frames gains from keeping its own ShapeGatherer.
    ShapeGatherer().gather(world, view, casterVolume, blobs, out);
}

void ShapeGatherer::gather(const World& world, const ViewVolume& view, const std::optional<CasterVolume>& casterVolume,
                           bool blobs, GatheredScene& out)
{
    out.clear();
    // Objects move between frames.
    matrices_.clear();
    // Zero scales keep every shape at full detail: nothing is too small.
    auto tooSmall = [](float radius, float pixelsPerMetre) {
        return pixelsPerMetre > 0.0f && radius * pixelsPerMetre < smallestRadiusPixels;
    };
    for (const RenderShape* shape : shapes_.of(world)) {
        if (!shape->enabled() || shape->destroyed() || !shape->object().activeInHierarchy())
            continue;
        ShapeInstance instance = makeInstance(*shape, matrices_.of(shape->object()));
        glm::vec4 sphere = boundingSphere(*shape, instance);
        glm::vec3 centre{sphere};
        bool transparent = shape->drawnColour().a < 1.0f;
        // A plane lies on the ground: it takes shadows but would only shade
        // itself. Seen through for a while, a shape still drops its shadow.
        bool casts = shape->castShadow && shape->colour.a >= 1.0f && shape->shape != ShapeKind::Plane;
        const bool inShadowVolume = casterVolume && casterVolume->frustum.mayContain(centre, sphere.w);
        if (casts && inShadowVolume && !tooSmall(sphere.w, casterVolume->texelsPerMetre)) {
            const int detail = detailOf(*shape, instance, casterVolume->texelsPerMetre);
            out.casters.slots[static_cast<std::size_t>(slotOf({shape->shape, SurfacePattern::None, false, detail}))]
                .push_back(instance);
        }
        const float distance = glm::distance(centre, view.eye);
        if (distance - sphere.w > view.drawDistance || !view.frustum.mayContain(centre, sphere.w))
            continue;
        // Nearer than its own radius the eye may be inside it: never too small then.
        const float pixelsPerMetre = view.pixelsAtOneMetre / std::max({distance, sphere.w, 0.01f});
        if (tooSmall(sphere.w, pixelsPerMetre))
            continue;
        const int detail = detailOf(*shape, instance, pixelsPerMetre);
        out.visible
            .slots[static_cast<std::size_t>(
                slotOf({shape->shape, shape->pattern, transparent, detail, inShadowVolume}))]
            .push_back(instance);
        if (blobs && casts && distance < blobShadowReach) {
            glm::vec3 half = halfExtents(*shape);
            float footprint =
                std::max(extentAlong(instance.modelRows[0], half), extentAlong(instance.modelRows[2], half));
            float base = centre.y - extentAlong(instance.modelRows[1], half);
            out.blobs.push_back({{centre.x, base + 0.03f, centre.z, footprint * 1.35f}});
        }
    }
    sortForDrawing(out.visible, view.eye);
}

} // namespace dt
