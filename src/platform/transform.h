#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace dt {

class SceneObject;

struct Pose {
    glm::vec3 position{0.0f};
    // The first component is w, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class Space { World, Self };

// The placement of a scene object: local position, rotation and scale relative
// to its parent, with the world pose derived through the hierarchy. The world
// pose is kept: a change marks the object and its descendants stale, and a
// read works out only what is stale, from the nearest fresh ancestor down.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p)
    {
        localPosition_ = p;
        markStale();
    }
    void setLocalRotation(const glm::quat& r)
    {
        localRotation_ = glm::normalize(r);
        markStale();
    }
    void setLocalScale(const glm::vec3& s)
    {
        localScale_ = s;
        markStale();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const { return fresh().position; }
    glm::quat rotation() const { return fresh().rotation; }
    glm::vec3 lossyScale() const { return fresh().scale; }
    Pose pose() const { return {position(), rotation()}; }
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPose(const Pose& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const { return fresh().matrix; }
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    void translate(const glm::vec3& offset, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Changes each time the world pose may have changed (the object's own
    // placement, an ancestor's, or its place in the hierarchy): equal stamps,
    // same world pose. Watchers compare it instead of the placements.
    std::uint32_t worldStamp() const
    {
        fresh();
        return stamp_;
    }

private:
    friend class SceneObject; // re-parenting

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const WorldPose& fresh() const
    {
        if (stale_)
            recompute();
        return world_;
    }
    void recompute() const;
    // Stale objects have only stale descendants, so marking stops at one.
    void markStale();

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldPose world_;
    mutable glm::mat4 inverse_{1.0f};
    mutable bool stale_ = false;
    mutable bool inverseStale_ = false;
    std::uint32_t stamp_ = 0;
};

// Rotation helpers in degrees, with the game's axis convention: +Z forward, +Y up.
glm::quat fromEulerDegrees(const glm::vec3& degrees);
// Returns pitch, yaw and roll in x, y and z, which may differ from the angles first given for the
// same rotation.
glm::vec3 toEulerDegrees(const glm::quat& rotation);
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace dt
