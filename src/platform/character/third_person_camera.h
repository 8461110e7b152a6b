#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/render/see_through.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace dt {

// Follow camera, on the object that carries the Camera: orbits a pivot above
// its target with the look axes (read through camera_input::axis) and stays
// `defaultDistance` behind it, `rightOffset` to the side. Newly set distance,
// height and offset are eased toward, not jumped to.
class ThirdPersonCamera : public Component {
public:
    static void bindOperations(OperationTable& t);

    Ref<SceneObject> target;
    // What the view eases toward; weapon stances rewrite them.
    float defaultDistance = 2.5f;
    float height = 1.4f;
    float rightOffset = 0.0f;
    // How fast the eased values close the gap: 1 - e^(-rate * seconds) of it.
    float easeRate = 6.0f;
    // Degrees per second at a full look axis.
    static constexpr float standardYawSpeed = 300.0f;
    static constexpr float standardPitchSpeed = 120.0f;
    float yawSpeed = standardYawSpeed;
    float pitchSpeed = standardPitchSpeed;
    // Pitch limits in degrees; positive looks down.
    float minPitch = -40.0f;
    float maxPitch = 70.0f;
    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";
    // The scene's own framing over the eased values above: the distance
    // scaled (so a closer stance still comes clearly closer), higher and over
    // the right shoulder, so the followed character takes a modest part of
    // the view and what lies ahead shows.
    float distanceScale = 1.0f;
    float framingHeight = 0.0f;
    float shoulderOffset = 0.0f;
    // How near the picture's left edge the character may come, as a share of
    // its width: a side offset that would put him further out (a narrow
    // screen, the close aiming view) is cut to keep him there, clear of the
    // controls along that edge. 0 leaves the offset as set.
    float nearestToLeftEdge = 0.0f;
    // Walls, cars and other people between the pivot and the eye, or between
    // the eye and the followed character, pull the eye in front of them at
    // once; it eases back out once the way is clear. The target's own layer
    // and light loose objects (shells, bullets) never block.
    bool avoidObstacles = true;
    // People: objects with one of these tags (or under one that has). They
    // never pull the eye in, which in a crowd would push it into their heads;
    // those standing between the eye and him, or right at the eye, are drawn
    // see-through instead, and so is he while one of them stands hidden
    // behind him in the close view (a target close to his off side, aiming).
    std::vector<std::string> seeThroughTags;
    float seeThroughOpacity = 0.3f;
    // He is seen through only while the eye is this near him (the close
    // aiming view), for someone up to `hiddenBehindReach` beyond him.
    float seeThroughHimWithin = 3.5f;
    float hiddenBehindReach = 6.0f;
    // The vehicle he is getting into or has just got off: he stands against
    // it or sits inside it, so it would always pull the eye in, onto its roof
    // or into his head, with him out of sight. It never blocks between him
    // and the eye, nor the eye's way out where that starts in or against it;
    // further out it still does, so the eye never goes into it. Forgotten
    // once he is `steppedClearDistance` away from it.
    Ref<SceneObject> vehicleAtHand;
    float steppedClearDistance = 4.0f;
    float obstacleMargin = 0.25f;
    float nearestDistance = 0.35f;
    // Pulled in closer than this, the eye also rises, up to `liftWhenClose`
    // above the pivot, so it looks over the character's head, not out of it.
    float closeDistance = 1.2f;
    float liftWhenClose = 0.7f;

    float currentDistance() const { return distance_; }
    float currentHeight() const { return height_; }
    float currentRightOffset() const { return right_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // How far behind the pivot the eye is now, after obstacles.
    float shownDistance() const { return shown_; }
    // Jumps the eased values to their goals (a cut rather than a move).
    void snap();
    // A cut to the view a fresh scene opens with, turned the way the target
    // faces: behind him, at the starting tilt.
    void LookAlongTarget();
    // Jolts the view by up to `metres`, dying away over `seconds`: a blow felt.
    void shake(float metres, float seconds);
    bool shaking() const { return shakeLeft_ > 0.0f; }

    // Whether `object` is drawn see-through by this view now.
    bool seesThrough(const SceneObject& object) const { return seeThrough_.showing(object); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    void orbit(float seconds);
    void ease(float seconds);
    void place(float seconds);
    glm::vec3 jolt(float seconds, const glm::quat& view);
    // The side offset cut to keep him `nearestToLeftEdge` in from the edge of
    // a picture seen from `distance` behind him.
    float fittedSide(float side, float distance) const;
    // How far from `from` along `direction` the eye may go, up to `wanted`;
    // a line of sight to the character passes the vehicle at hand.
    enum class Line { EyePath, Sight };
    float clearance(const glm::vec3& from, const glm::vec3& direction, float wanted, Line line = Line::EyePath) const;
    // The people in the way of the view from `eye`, and him when one is hidden behind him.
    void seeThroughPeople(const glm::vec3& eye, const glm::vec3& middle, const glm::vec3& head);
    // Adds the people whose bodies come within `radius` of the segment (the
    // radius growing by `spread` a metre along it) to `out`; true if any.
    bool peopleAlong(const glm::vec3& from, const glm::vec3& to, float radius, float spread,
                     std::vector<SceneObject*>& out) const;

    float distance_ = 2.5f;
    float height_ = 1.4f;
    float right_ = 0.0f;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float startPitch_ = 0.0f;
    float shown_ = -1.0f;
    float shakeSize_ = 0.0f;
    float shakeLength_ = 0.0f;
    float shakeLeft_ = 0.0f;
    bool placedOnce_ = false;
    SeeThrough seeThrough_;
};

} // namespace dt
