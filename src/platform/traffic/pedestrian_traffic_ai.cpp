#include "platform/traffic/pedestrian_traffic_ai.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/pedestrian_controller.h"
#include "platform/traffic/street_random.h"
#include "platform/traffic/traffic_car_drive.h"

#include <cmath>

namespace dt {

namespace {

constexpr float movingSpeed = 0.5f;

} // namespace

bool movingVehicle(const Collider& collider)
{
    // A cruising car is judged by its own speed alone; other bodies must be non-kinematic, heavy
    // enough and moving.
    if (const auto* car = collider.object().getInParent<TrafficCarDrive>(); car && car->cruising())
        return car->speed() > movingSpeed;
    const RigidBody* body = collider.attachedRigidBody();
    return body && !body->isKinematic() && body->mass() >= TrafficCarDrive::vehicleMass &&
           glm::length(body->velocity()) > movingSpeed;
}

void PedestrianTrafficAI::onStart()
{
    controller_ = get<PedestrianController>();
    untilCheck_ = streetRandom().range(0.0f, checkInterval);
}

void PedestrianTrafficAI::onDisable()
{
    waiting_ = false;
    // Without this the walker would stay held, as no further check would lift it.
    if (PedestrianController* walker = controller_.get())
        walker->holdAtNextNode(false);
}

void PedestrianTrafficAI::onFrame()
{
    untilCheck_ -= gameClock().deltaTime();
    if (untilCheck_ > 0.0f)
        return;
    untilCheck_ = checkInterval;
    PedestrianController* walker = controller_.get();
    if (!walker || !walker->walker().placed())
        return;
    const GraphWalker& path = walker->walker();
    const RoadGraph& graph = *path.graph();
    const RoadEdge* nextEdge = graph.edge(path.to(), path.next());
    const bool atKerb = nextEdge && nextEdge->crossing && path.remainingOnEdge() <= kerbDistance;
    waiting_ = atKerb && trafficNear(graph.node(path.to()).position, graph.node(path.next()).position);
    walker->holdAtNextNode(waiting_);
}

bool PedestrianTrafficAI::trafficNear(glm::vec3 a, glm::vec3 b) const
{
    // Only what moves on the road being crossed, not on the one beside it.
    const glm::vec3 middle = (a + b) * 0.5f + glm::vec3(0, 0.9f, 0);
    const float halfWidth = glm::distance(a, b) * 0.5f;
    const glm::vec3 across = halfWidth > 0.0f ? (b - a) / (2.0f * halfWidth) : glm::vec3(1, 0, 0);
    const glm::vec3 along{across.z, 0.0f, -across.x};
    for (Collider* c : physics().overlapSphereOfBodies(middle, halfWidth + watchDistance)) {
        const glm::vec3 d = c->object().transform().position() - middle;
        if (std::abs(glm::dot(d, across)) <= halfWidth && std::abs(glm::dot(d, along)) <= watchDistance &&
            movingVehicle(*c))
            return true;
    }
    return false;
}

} // namespace dt
