/*
 * Looks up bones in a fixed table and mixes poses joint by joint. blend is an overlay over the
 * whole body, so both clamp the weight and treat the hips alike.
 */
#include "platform/skeleton/body_pose.h"

#include "platform/transform.h"

#include <algorithm>

namespace dt {

namespace {

struct BoneInfo {
    Bone parent;
    const char* name;
    bool upperBody;
};

// Rows stand in the order of Bone because indexOf picks the row; a bone added to the enum needs
// its row at the same place.
constexpr std::array<BoneInfo, boneCount> bones{{
    {Bone::Hips, "Hips", false},
    {Bone::Hips, "Chest", true},
    {Bone::Chest, "Head", true},
    {Bone::Chest, "UpperArmLeft", true},
    {Bone::UpperArmLeft, "LowerArmLeft", true},
    {Bone::LowerArmLeft, "HandLeft", true},
    {Bone::Chest, "UpperArmRight", true},
    {Bone::UpperArmRight, "LowerArmRight", true},
    {Bone::LowerArmRight, "HandRight", true},
    {Bone::Hips, "UpperLegLeft", false},
    {Bone::UpperLegLeft, "LowerLegLeft", false},
    {Bone::LowerLegLeft, "FootLeft", false},
    {Bone::Hips, "UpperLegRight", false},
    {Bone::UpperLegRight, "LowerLegRight", false},
    {Bone::LowerLegRight, "FootRight", false},
}};

} // namespace

Bone parentOf(Bone bone) { return bones[indexOf(bone)].parent; }

const char* nameOf(Bone bone) { return bones[indexOf(bone)].name; }

bool belongsTo(Bone bone, BodyPart part) { return part == BodyPart::Whole || bones[indexOf(bone)].upperBody; }

// Replaces the joint's rotation instead of adding to it, and returns the pose so calls chain.
BodyPose& BodyPose::turn(Bone bone, const glm::vec3& degrees)
{
    (*this)[bone] = fromEulerDegrees(degrees);
    return *this;
}

BodyPose blend(const BodyPose& from, const BodyPose& to, float weight)
{
    return overlay(from, to, BodyPart::Whole, weight);
}

BodyPose overlay(const BodyPose& base, const BodyPose& layer, BodyPart part, float weight)
{
    // A weight of 1.5 gives the layer in full, not a turn beyond it.
    const float w = std::clamp(weight, 0.0f, 1.0f);
    BodyPose out = base;
    for (std::size_t i = 0; i < boneCount; ++i)
        if (belongsTo(static_cast<Bone>(i), part))
            out.rotations[i] = glm::slerp(base.rotations[i], layer.rotations[i], w);
    // Moving the hips would carry the legs along, which an upper body layer must leave to the
    // base.
    if (part == BodyPart::Whole)
        out.hipsOffset = glm::mix(base.hipsOffset, layer.hipsOffset, w);
    return out;
}

} // namespace dt
