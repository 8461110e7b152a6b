#include "player/gun.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "player/effects.h"

#include <glm/glm.hpp>

namespace dt {

void Gun::bindOperations(OperationTable& t) { t.add("DeActivateMuzzle", &Gun::DeActivateMuzzle); }

void Gun::onFrame()
{
    timer += gameClock().deltaTime();
    if (timer >= fireRate && fireNow) {
        // Leftover time is dropped, so a frame fires at most once: fireRate 0.1 and a 0.25 second
        // frame give one shot.
        timer = 0.0f;
        FireGun();
    }
}

void Gun::FireGun()
{
    flashMuzzle();
    std::optional<RaycastHit> hit = castAimRay();
    if (!hit || !hit->object || !hit->object->compareTag(tag::TrafficCar))
        return;
    RigidBody* body = hit->collider ? hit->collider->getInParent<RigidBody>(true) : nullptr;
    if (!body)
        return;
    glm::vec3 away = hit->object->transform().position() - transform().position();
    float length = glm::length(away);
    if (length > 1e-5f)
        body->addForce(away / length * carPush);
}

void Gun::DeActivateMuzzle() {}

void Gun::flashMuzzle()
{
    playEffect(muzzleFlash);
    invoke("DeActivateMuzzle", muzzleTime);
}

std::optional<RaycastHit> Gun::castAimRay() const
{
    const Camera* camera = Camera::main(screen());
    if (!camera)
        return std::nullopt;
    return physics().raycast(camera->viewportPointToRay({0.5f, 0.5f}), aimRange, shootinglayerMask);
}

} // namespace dt
