#include "vehicles/standing_spot.h"

#include "platform/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

#include <optional>

namespace dt {

namespace {

constexpr float bodyRadius = 0.35f;
constexpr float chestHeight = 0.9f;
constexpr float lookAbove = 2.0f;

bool ours(const SceneObject& o, const SceneObject& vehicle, const SceneObject& person)
{
    return &o == &vehicle || o.isDescendantOf(vehicle) || &o == &person || o.isDescendantOf(person);
}

// The spot dropped onto the ground under it, or nothing when no ground is near.
std::optional<glm::vec3> onGround(const PhysicsWorld& physics, glm::vec3 spot, const SceneObject& vehicle,
                                  const SceneObject& person)
{
    const std::uint32_t others = Layers::everything & ~Layers::mask(person.layer());
    auto hit = physics.raycast(Ray{spot + glm::vec3(0, lookAbove, 0), {0, -1, 0}}, 2.0f * lookAbove, others);
    if (!hit || !hit->object || ours(*hit->object, vehicle, person))
        return std::nullopt;
    return glm::vec3(spot.x, hit->point.y, spot.z);
}

bool free(const PhysicsWorld& physics, const glm::vec3& feet, const SceneObject& vehicle, const SceneObject& person)
{
    const std::uint32_t others = Layers::everything & ~Layers::mask(person.layer());
    for (Collider* c : physics.overlapSphere(feet + glm::vec3(0, chestHeight, 0), bodyRadius, others))
        if (!ours(c->object(), vehicle, person))
            return false;
    return true;
}

} // namespace

glm::vec3 standingSpot(const PhysicsWorld& physics, const SceneObject& vehicle, const SceneObject& person,
                       const glm::vec3& preferred)
{
    const Transform& t = vehicle.transform();
    glm::vec3 local = t.inverseTransformPoint(preferred);
    float reach = glm::length(glm::vec2(local.x, local.z)) + 1.0f;
    const glm::vec3 candidates[] = {
        preferred,
        t.transformPoint({-local.x, local.y, local.z}),
        t.position() - t.forward() * (reach + 1.5f),
        t.position() + t.forward() * (reach + 1.5f),
    };
    for (const glm::vec3& spot : candidates)
        if (auto feet = onGround(physics, spot, vehicle, person); feet && free(physics, *feet, vehicle, person))
            return *feet;
    return preferred;
}

} // namespace dt
