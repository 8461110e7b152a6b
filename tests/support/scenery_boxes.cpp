#include "scenery_boxes.h"

#include "platform/render/render_shape.h"
#include "platform/scene_object.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dt::test {

std::vector<Box> drawnBoxesUnder(const SceneObject& root)
{
    std::vector<Box> out;
    std::vector<const SceneObject*> open{&root};
    while (!open.empty()) {
        const SceneObject* part = open.back();
        open.pop_back();
        for (const SceneObject* child : part->children())
            open.push_back(child);
        if (const RenderShape* look = part->get<RenderShape>()) {
            const glm::vec3 middle = part->transform().position() + look->centre;
            const glm::vec3 half = glm::max(look->size * 0.5f, glm::vec3(0.01f));
            out.push_back({middle - half, middle + half});
        }
    }
    return out;
}

bool rayMeets(const Ray& ray, const Box& box)
{
    float near = 0.0f;
    float far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        if (std::abs(d) < 1e-6f) {
            if (ray.origin[axis] < box.min[axis] || ray.origin[axis] > box.max[axis])
                return false;
            continue;
        }
        const float a = (box.min[axis] - ray.origin[axis]) / d;
        const float b = (box.max[axis] - ray.origin[axis]) / d;
        near = std::max(near, std::min(a, b));
        far = std::min(far, std::max(a, b));
    }
    return near <= far;
}

bool rayMeetsAny(const Ray& ray, const std::vector<Box>& boxes)
{
    return std::ranges::any_of(boxes, [&](const Box& box) { return rayMeets(ray, box); });
}

} // namespace dt::test
