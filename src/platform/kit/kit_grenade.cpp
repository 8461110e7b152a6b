#include "platform/kit/kit_grenade.h"

#include "platform/engine.h"
#include "platform/kit/kit_damage_receivers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dt {

void KitGrenade::onStart() { burning_ = 0.0f; }

void KitGrenade::onFrame()
{
    burning_ += gameClock().deltaTime();
    if (burning_ >= fuseSeconds)
        explode();
}

void KitGrenade::explode()
{
    if (done_)
        return;
    done_ = true;
    const glm::vec3 centre = transform().position();
    std::vector<SceneObject*> struck;
    for (Collider* c : physics().overlapSphere(centre, blastRadius)) {
        SceneObject& target = c->object();
        if (target.isDescendantOf(object()) || std::find(struck.begin(), struck.end(), &target) != struck.end())
            continue;
        struck.push_back(&target);
        glm::vec3 gap = target.transform().position() - centre;
        const float distance = glm::length(gap);
        const glm::vec3 away = distance > 1e-4f ? gap / distance : glm::vec3(0, 1, 0);
        const float nearness = std::clamp(1.0f - distance / blastRadius, 0.0f, 1.0f);
        deliverKitHit(target,
                      KitHit{static_cast<int>(std::lround(damage * nearness)), target.transform().position(), away});
        if (auto* body = target.get<RigidBody>())
            body->addForce(away * push * nearness, ForceMode::Impulse);
    }
    if (blast)
        instantiate(world(), *blast, Pose{centre, blast->pose.rotation});
    world().destroy(object());
}

} // namespace dt
