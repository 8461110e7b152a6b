#include "flow/objective_arrow.h"

#include "flow/mini_map.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/object_refs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dt {

float ObjectiveArrow::screenAngle(glm::vec3 from, glm::vec3 goal, glm::vec3 viewForward)
{
    glm::vec2 ahead{viewForward.x, viewForward.z};
    glm::vec2 way{goal.x - from.x, goal.z - from.z};
    // Looking straight down or standing on the goal leaves no direction to measure; 0 counts as
    // straight ahead.
    if (glm::length(ahead) < 1e-5f || glm::length(way) < 1e-5f)
        return 0.0f;
    ahead = glm::normalize(ahead);
    // The view's right along the ground, as its transform's right (+x for a view along +z).
    glm::vec2 right{ahead.y, -ahead.x};
    // atan2 grows to the right, hence the sign change on return. For a view along +z and a goal
    // toward +x it gives 90, returned as -90.
    float rightward = std::atan2(glm::dot(way, right), glm::dot(way, ahead)) * 180.0f / std::numbers::pi_v<float>;
    return -rightward;
}

void ObjectiveArrow::onLateFrame()
{
    const MiniMap* source = map.get();
    const SceneObject* goal = source ? source->objective() : nullptr;
    const SceneObject* player = source ? source->player.get() : nullptr;
    const bool otherShows =
        std::ranges::any_of(givesWayTo, [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); });
    if (!goal || !player || otherShows) {
        setActive(pointer, false);
        return;
    }
    const Camera* camera = Camera::main(screen());
    const glm::vec3 viewForward = camera ? camera->object().transform().forward() : player->transform().forward();
    const glm::vec3 from = player->transform().position();
    const glm::vec3 to = goal->transform().position();
    const float angle = screenAngle(from, to, viewForward);
    const float metres = glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
    const bool inPlainView = metres <= plainViewMetres && std::abs(angle) <= plainViewDegrees;
    setActive(pointer, !inPlainView);
    if (inPlainView)
        return;
    if (Image* image = arrow.get())
        image->angle = angle;
    if (Text* text = distance.get())
        text->text = fmt::format("{} m", static_cast<int>(std::lround(metres)));
}

} // namespace dt
