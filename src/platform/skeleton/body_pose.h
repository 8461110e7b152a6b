#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstddef>

namespace dt {

// The bones of a person, each turning about its joint. A bone's rest frame
// has its limb hanging along -y, with +z the way the person faces.
enum class Bone {
    Hips,
    Chest,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    HandLeft,
    UpperArmRight,
    LowerArmRight,
    HandRight,
    UpperLegLeft,
    LowerLegLeft,
    FootLeft,
    UpperLegRight,
    LowerLegRight,
    FootRight,
};

inline constexpr std::size_t boneCount = 15;

inline constexpr std::size_t indexOf(Bone bone) { return static_cast<std::size_t>(bone); }

// The bone a bone hangs from; Hips has none and gives Hips.
Bone parentOf(Bone bone);
const char* nameOf(Bone bone);

// Every joint's turn from its rest, and how far the hips are moved from
// theirs (a crouch, a fall to the ground). Plain data: blending and layering
// are free functions.
struct BodyPose {
    std::array<glm::quat, boneCount> rotations;
    glm::vec3 hipsOffset{0.0f};

    BodyPose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    const glm::quat& operator[](Bone bone) const { return rotations[indexOf(bone)]; }
    glm::quat& operator[](Bone bone) { return rotations[indexOf(bone)]; }
    // Sets a joint from angles in degrees (pitch about x, yaw about y, roll about z).
    BodyPose& turn(Bone bone, const glm::vec3& degrees);
};

// Which bones a layer of motion speaks for.
enum class BodyPart { Whole, UpperBody };

bool belongsTo(Bone bone, BodyPart part);

// `from` at 0, `to` at 1, every joint along the shorter arc.
BodyPose blend(const BodyPose& from, const BodyPose& to, float weight);

// `base` with the bones of `part` blended toward `layer` by `weight`; the
// hips offset stays the base's unless the part is the whole body.
BodyPose overlay(const BodyPose& base, const BodyPose& layer, BodyPart part, float weight);

} // namespace dt
