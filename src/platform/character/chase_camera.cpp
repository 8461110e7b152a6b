#include "platform/character/chase_camera.h"

#include "platform/character/view_clearance.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>

namespace dt {

// A fresh view starts behind the target rather than sweeping in from afar.
void ChaseCamera::onEnable()
{
    shownShare_ = 1.0f;
    follow(1.0f, 0.0f);
}

void ChaseCamera::onLateFrame()
{
    const float seconds = gameClock().deltaTime();
    follow(1.0f - std::exp(-followRate * seconds), seconds);
}

void ChaseCamera::follow(float fraction, float seconds)
{
    SceneObject* followed = target.get();
    if (!followed)
        return;
    const Transform& t = followed->transform();
    glm::vec3 back = -t.forward();
    back.y = 0.0f;
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    glm::vec3 wanted = t.position() + back * distance + glm::vec3(0, height, 0);
    Transform& view = transform();
    // The chase itself runs on the free position; only what is shown is pulled in.
    chased_ = fraction >= 1.0f ? wanted : chased_ + (wanted - chased_) * fraction;
    SceneObject* looked = lookAt.get();
    const glm::vec3 lookPoint = looked ? looked->transform().position() + glm::vec3(0, lookAtHeight, 0)
                                       : t.position() + glm::vec3(0, lookHeight, 0);
    view.setPosition(inFrontOfBlockers(chased_, lookPoint, seconds));
    view.lookAt(lookPoint);
}

glm::vec3 ChaseCamera::inFrontOfBlockers(const glm::vec3& eye, const glm::vec3& lookPoint, float seconds)
{
    const glm::vec3 sight = eye - lookPoint;
    const float length = glm::length(sight);
    if (!avoidObstacles || length < 1e-3f)
        return eye;
    ViewBlockers blockers;
    blockers.layers = Layers::everything;
    blockers.own = target.get();
    blockers.margin = obstacleMargin;
    if (const SceneObject* rider = lookAt.get())
        blockers.layers &= ~Layers::mask(rider->layer());
    // Never nearer than the vehicle's own bulk allows, or the view is inside it.
    const float nearest = std::min(length, 2.5f);
    const float share =
        std::max(viewClearance(physics(), lookPoint, sight / length, length, blockers), nearest) / length;
    if (share < shownShare_ || seconds <= 0.0f)
        shownShare_ = share;
    else
        shownShare_ += (share - shownShare_) * (1.0f - std::exp(-3.0f * seconds));
    return lookPoint + sight * shownShare_;
}

} // namespace dt
