#include "player/hit_spark.h"

#include "platform/engine.h"
#include "platform/render/render_shape.h"

#include <algorithm>

namespace dt {

void HitSpark::onStart() { startScale_ = transform().localScale(); }

void HitSpark::onFrame()
{
    // Real time: a flash in slow motion still reads as a flash.
    age_ += gameClock().unscaledDeltaTime();
    const float t = std::clamp(age_ / std::max(seconds, 0.01f), 0.0f, 1.0f);
    transform().setLocalScale(startScale_ * (1.0f + (growth - 1.0f) * t));
    for (RenderShape* shape : object().getAllInChildren<RenderShape>())
        shape->colour.a = 1.0f - t;
    if (t >= 1.0f)
        world().destroy(object());
}

void sparkAt(World& world, const TemplateRef& spark, const glm::vec3& point)
{
    if (spark)
        instantiate(world, *spark, Pose{point, spark->pose.rotation});
}

} // namespace dt
