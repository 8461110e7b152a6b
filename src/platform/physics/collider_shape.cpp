#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Below this a shape degenerates in the solver, so smaller values are raised to it.
constexpr float smallestDimension = 0.001f;

float atLeastSmallest(float value, bool& valid)
{
    // NaN fails this comparison too, so it also becomes the minimum. The flag is only ever
    // cleared, so one bad dimension marks the whole shape.
    if (value >= smallestDimension)
        return value;
    valid = false;
    return smallestDimension;
}

int axisIndex(Axis axis) { return axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2; }

} // namespace

ColliderShape boxShape(glm::vec3 size, glm::vec3 center)
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    s.center = center;
    return s;
}

ColliderShape sphereShape(float radius, glm::vec3 center)
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ColliderShape capsuleShape(float radius, float height, Axis axis, glm::vec3 center)
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

ScaledShape scaleShape(const ColliderShape& shape, glm::vec3 lossyScale)
{
    const glm::vec3 scale = glm::abs(lossyScale);
    ScaledShape out;
    out.kind = shape.kind;
    out.axis = shape.axis;
    // The centre keeps the scale's sign, so a mirrored object mirrors the offset, while dimensions
    // use the absolute scale.
    out.center = shape.center * lossyScale;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        for (int i = 0; i < 3; ++i)
            out.halfExtents[i] = atLeastSmallest(shape.size[i] * scale[i], out.valid) * 0.5f;
        out.innerRadius = std::min({out.halfExtents.x, out.halfExtents.y, out.halfExtents.z});
        break;
    case ColliderShape::Kind::Sphere:
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
        // gives 1.5.
        out.radius = atLeastSmallest(shape.radius * std::max({scale.x, scale.y, scale.z}), out.valid);
        out.innerRadius = out.radius;
        break;
    case ColliderShape::Kind::Capsule: {
        const int along = axisIndex(shape.axis);
        float across = 0.0f;
        for (int i = 0; i < 3; ++i)
            if (i != along)
                across = std::max(across, scale[i]);
        // Radius 0.5 and height 2 along Y at scale (1, 3, 2) give radius 1 and a cylinder of 6 - 2
        // = 4.
        out.radius = atLeastSmallest(shape.radius * across, out.valid);
        // A capsule shorter than its two caps is a sphere.
        out.cylinderHeight = std::max(0.0f, shape.height * scale[along] - 2.0f * out.radius);
        out.innerRadius = out.radius;
        break;
    }
    }
    return out;
}

} // namespace dt
