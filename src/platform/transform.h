/*
 * Holds an object's placement as local position, rotation and scale, and derives world values from
 * the owner's parents whenever they are asked for. Setters for world values write back to the same
 * local fields, so there is no second copy to keep in step. The free helpers convert between
 * degrees, directions and quaternions.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dt {

class SceneObject;

struct Pose {
    glm::vec3 position{0.0f};
    // The first component is w, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class Space { World, Self };

// The placement of a scene object: local position, rotation and scale relative
// to its parent, with the world pose derived through the hierarchy.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    // Normalized on the way in, because rotation() hands back a root object's stored value as it
    // is.
    void setLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    Pose pose() const { return {position(), rotation()}; }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPose(const Pose& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    // Inverted anew on each call; a scale of zero on the object or above it leaves no inverse.
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    // Rotation only: position and scale have no effect, so the vector keeps its length.
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    void translate(const glm::vec3& offset, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

private:
    // A reference, so the owner must outlive its transform, and transforms cannot be assigned to
    // one another.
    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

// Rotation helpers in degrees, with the game's axis convention: +Z forward, +Y up.
glm::quat fromEulerDegrees(const glm::vec3& degrees);
// Returns pitch, yaw and roll in x, y and z, which may differ from the angles first given for the
// same rotation.
glm::vec3 toEulerDegrees(const glm::quat& rotation);
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace dt
