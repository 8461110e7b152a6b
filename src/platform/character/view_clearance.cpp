#include "platform/character/view_clearance.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Kilograms: anything lighter that moves freely does not block the view.
constexpr float lightestBlocker = 5.0f;
// Hits on the followed object's own parts are stepped past, this many at
// most: a car's body, cabin, load bed and wheels can all lie on one ray.
constexpr int ownPartsPassed = 16;
constexpr float insideStep = 0.25f;

bool partOf(const RaycastHit& hit, const SceneObject* whole)
{
    return whole && hit.object && (hit.object == whole || hit.object->isDescendantOf(*whole));
}

bool blocks(const RaycastHit& hit, const ViewBlockers& blockers)
{
    if (hit.rigidBody && !hit.rigidBody->isKinematic() && hit.rigidBody->mass() < lightestBlocker)
        return false;
    if (blockers.seenThrough && taggedAmong(hit.object, *blockers.seenThrough))
        return false;
    return !partOf(hit, blockers.own) && !partOf(hit, blockers.passed);
}

bool touches(const PhysicsWorld& physics, const glm::vec3& at, float radius, const SceneObject& whole,
             std::uint32_t layers)
{
    for (const Collider* c : physics.overlapSphereOfBodies(at, radius, layers))
        if (&c->object() == &whole || c->object().isDescendantOf(whole))
            return true;
    return false;
}

// The distance to the first blocker along one ray, or `reach` when none.
float firstBlocker(const PhysicsWorld& physics, glm::vec3 from, const glm::vec3& direction, float reach,
                   const ViewBlockers& blockers)
{
    float travelled = 0.0f;
    for (int pass = 0; pass <= ownPartsPassed && travelled < reach; ++pass) {
        auto hit = physics.raycast({from, direction}, reach - travelled, blockers.layers);
        if (!hit)
            return reach;
        if (blocks(*hit, blockers))
            return travelled + hit->distance;
        // A ray that starts inside a shape meets it at once and learns
        // nothing of where it leaves: step on by more, to get out of it.
        const float step = hit->distance + (hit->distance < 1e-4f ? insideStep : 0.01f);
        travelled += step;
        from += direction * step;
    }
    // Still inside its own parts: nothing else was met on the way.
    return reach;
}

glm::vec3 anyPerpendicular(const glm::vec3& d)
{
    const glm::vec3 helper = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, helper));
}

} // namespace

SceneObject* taggedAmong(SceneObject* object, const std::vector<std::string>& tags)
{
    for (SceneObject* o = object; o; o = o->parent())
        if (std::find(tags.begin(), tags.end(), o->tag()) != tags.end())
            return o;
    return nullptr;
}

float viewClearance(const PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& direction, float wanted,
                    const ViewBlockers& blockers)
{
    if (wanted <= 0.0f)
        return wanted;
    ViewBlockers passing = blockers;
    if (blockers.around && touches(physics, from, blockers.margin, *blockers.around, blockers.layers))
        passing.passed = blockers.around;
    const glm::vec3 across = anyPerpendicular(direction);
    const glm::vec3 up = glm::cross(across, direction);
    const float spread = blockers.margin * 0.6f;
    const glm::vec3 offsets[] = {glm::vec3(0.0f), up * spread, -up * spread, across * spread, -across * spread};
    float clear = wanted;
    const float reach = wanted + blockers.margin;
    for (const glm::vec3& offset : offsets)
        clear = std::min(clear, firstBlocker(physics, from + offset, direction, reach, passing) - blockers.margin);
    return std::max(clear, 0.0f);
}

} // namespace dt
