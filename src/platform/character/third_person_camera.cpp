#include "platform/character/third_person_camera.h"

#include "platform/character/camera_axis_input.h"
#include "platform/character/view_clearance.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/screen.h"

#include <algorithm>
#include <cmath>

namespace dt {

void ThirdPersonCamera::bindOperations(OperationTable& t)
{
    t.add("LookAlongTarget", &ThirdPersonCamera::LookAlongTarget);
}

void ThirdPersonCamera::snap()
{
    distance_ = defaultDistance;
    height_ = height;
    right_ = rightOffset;
}

void ThirdPersonCamera::onEnable()
{
    // Carry on the way the view looks, so switching back on does not swing
    // it round; the eye goes straight to where it is clear, as after any cut.
    glm::vec3 angles = transform().eulerAngles();
    yaw_ = angles.y;
    pitch_ = std::clamp(std::remainder(angles.x, 360.0f), minPitch, maxPitch);
    shown_ = -1.0f;
    if (!placedOnce_) {
        startPitch_ = pitch_;
        snap();
    }
    placedOnce_ = true;
}

void ThirdPersonCamera::onDisable() { seeThrough_.clear(); }

void ThirdPersonCamera::LookAlongTarget()
{
    if (const SceneObject* followed = target.get())
        yaw_ = std::remainder(followed->transform().eulerAngles().y, 360.0f);
    pitch_ = startPitch_;
    shown_ = -1.0f;
    snap();
}

void ThirdPersonCamera::onLateFrame()
{
    float seconds = gameClock().deltaTime();
    orbit(seconds);
    ease(seconds);
    place(seconds);
}

void ThirdPersonCamera::orbit(float seconds)
{
    yaw_ = std::remainder(yaw_ + camera_input::axis(input(), lookXAxis) * yawSpeed * seconds, 360.0f);
    // Pushing the look axis up raises the view.
    pitch_ = std::clamp(pitch_ - camera_input::axis(input(), lookYAxis) * pitchSpeed * seconds, minPitch, maxPitch);
}

void ThirdPersonCamera::ease(float seconds)
{
    float share = 1.0f - std::exp(-std::max(easeRate, 0.0f) * seconds);
    distance_ += (defaultDistance - distance_) * share;
    height_ += (height - height_) * share;
    right_ += (rightOffset - right_) * share;
}

void ThirdPersonCamera::place(float seconds)
{
    const SceneObject* followed = target.get();
    if (!followed)
        return;
    if (const SceneObject* vehicle = vehicleAtHand.get();
        vehicle &&
        glm::distance(vehicle->transform().position(), followed->transform().position()) > steppedClearDistance)
        vehicleAtHand = nullptr;
    glm::quat view = fromEulerDegrees({pitch_, yaw_, 0.0f});
    const glm::vec3 pivot = followed->transform().position() + glm::vec3(0.0f, height_ + framingHeight, 0.0f);
    const glm::vec3 right = view * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 back = view * glm::vec3(0.0f, 0.0f, -1.0f);
    const float wanted = distance_ * distanceScale;
    const float side = fittedSide(right_ + shoulderOffset, wanted);
    const float sideClear = side > 0.0f ? clearance(pivot, right, side) : side;
    const glm::vec3 shoulder = pivot + right * sideClear;
    float clear = clearance(shoulder, back, wanted);
    // Someone standing (or a car passing) between the eye and the character
    // hides him as surely as a wall behind the eye: come in front of it too,
    // whether it hides his head or his middle.
    const glm::vec3 middle = followed->transform().position() + glm::vec3(0.0f, 0.5f * (height_ + framingHeight), 0.0f);
    for (const glm::vec3& seen : {pivot, middle}) {
        const glm::vec3 sight = shoulder + back * clear - seen;
        if (const float length = glm::length(sight); length > 1e-3f)
            clear *= clearance(seen, sight / length, length, Line::Sight) / length;
    }
    clear = std::max(clear, std::min(nearestDistance, wanted));
    // In at once, so no wall is ever seen through; out gently.
    if (shown_ < 0.0f || clear < shown_)
        shown_ = clear;
    else
        shown_ += (clear - shown_) * (1.0f - std::exp(-4.0f * seconds));
    const glm::vec3 eye = shoulder + back * shown_;
    seeThroughPeople(eye, middle, pivot);
    const float closeness = closeDistance > 0.0f ? std::clamp(1.0f - shown_ / closeDistance, 0.0f, 1.0f) : 0.0f;
    const float lift = closeness > 0.0f ? clearance(eye, glm::vec3(0, 1, 0), liftWhenClose * closeness) : 0.0f;
    transform().setPosition(eye + glm::vec3(0.0f, lift, 0.0f) + jolt(seconds, view));
    transform().setRotation(view);
}

float ThirdPersonCamera::fittedSide(float side, float distance) const
{
    const Camera* camera = object().get<Camera>();
    if (nearestToLeftEdge <= 0.0f || side <= 0.0f || !camera)
        return side;
    // At `distance` ahead the picture is this wide either side of its middle.
    const float halfWidth = distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * screen().aspect();
    return std::min(side, std::max(0.5f - nearestToLeftEdge, 0.0f) * 2.0f * halfWidth);
}

void ThirdPersonCamera::shake(float metres, float seconds)
{
    shakeSize_ = std::max(metres, 0.0f);
    shakeLength_ = std::max(seconds, 0.01f);
    shakeLeft_ = shakeLength_;
}

glm::vec3 ThirdPersonCamera::jolt(float seconds, const glm::quat& view)
{
    if (shakeLeft_ <= 0.0f)
        return glm::vec3(0.0f);
    shakeLeft_ = std::max(shakeLeft_ - seconds, 0.0f);
    const float t = shakeLength_ - shakeLeft_;
    const float size = shakeSize_ * shakeLeft_ / shakeLength_;
    // Two unrelated quick wobbles, so the jolt has no clear direction.
    return view * glm::vec3(std::sin(t * 53.0f) * size, std::sin(t * 71.0f + 1.3f) * size, 0.0f);
}

float ThirdPersonCamera::clearance(const glm::vec3& from, const glm::vec3& direction, float wanted, Line line) const
{
    if (!avoidObstacles)
        return wanted;
    const SceneObject* followed = target.get();
    ViewBlockers blockers;
    blockers.layers = Layers::everything & ~(followed ? Layers::mask(followed->layer()) : 0u);
    blockers.own = followed;
    blockers.passed = line == Line::Sight ? vehicleAtHand.get() : nullptr;
    blockers.around = vehicleAtHand.get();
    blockers.margin = obstacleMargin;
    blockers.seenThrough = &seeThroughTags;
    return viewClearance(physics(), from, direction, wanted, blockers);
}

void ThirdPersonCamera::seeThroughPeople(const glm::vec3& eye, const glm::vec3& middle, const glm::vec3& head)
{
    std::vector<SceneObject*> people;
    if (!seeThroughTags.empty()) {
        // A body's half width: within that of a line of sight, it hides it.
        constexpr float bodyRadius = 0.3f;
        peopleAlong(eye, head, bodyRadius, 0.0f, people);
        peopleAlong(eye, middle, bodyRadius, 0.0f, people);
        // Right beside the eye, a head would fill half the picture.
        constexpr float besideEye = 0.8f;
        peopleAlong(eye, eye, besideEye, 0.0f, people);
        // Behind him, his body hides a wedge that widens away from the eye.
        const glm::vec3 sight = middle - eye;
        const float seen = glm::length(sight);
        std::vector<SceneObject*> behind;
        if (seen > 1e-3f && seen < seeThroughHimWithin) {
            const glm::vec3 along = sight / seen;
            const float spread = bodyRadius / seen;
            if (peopleAlong(middle + along * bodyRadius * 2.0f, middle + along * hiddenBehindReach,
                            bodyRadius * (1.0f + 2.0f * spread), spread, behind))
                if (SceneObject* followed = target.get())
                    people.push_back(followed);
        }
    }
    seeThrough_.opacity = seeThroughOpacity;
    seeThrough_.show(people);
}

bool ThirdPersonCamera::peopleAlong(const glm::vec3& from, const glm::vec3& to, float radius, float spread,
                                    std::vector<SceneObject*>& out) const
{
    const float length = glm::distance(from, to);
    constexpr float step = 0.4f;
    const int samples = std::max(1, static_cast<int>(std::ceil(length / step)));
    const SceneObject* followed = target.get();
    bool found = false;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const float reach = radius + spread * length * t;
        for (Collider* c : physics().overlapSphereOfBodies(glm::mix(from, to, t), reach)) {
            SceneObject* person = taggedAmong(&c->object(), seeThroughTags);
            if (!person || person == followed || (followed && person->isDescendantOf(*followed)))
                continue;
            found = true;
            if (std::find(out.begin(), out.end(), person) == out.end())
                out.push_back(person);
        }
    }
    return found;
}

} // namespace dt
