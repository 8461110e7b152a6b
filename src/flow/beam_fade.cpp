#include "flow/beam_fade.h"

#include "platform/input/camera.h"
#include "platform/render/render_shape.h"
#include "platform/scene_object.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace dt {

namespace {

// From `point` to the upright segment the shape stands on.
float distanceToAxis(const RenderShape& shape, glm::vec3 point)
{
    const Transform& t = shape.object().transform();
    const glm::vec3 centre = t.transformPoint(shape.centre);
    const float half = shape.size.y * t.lossyScale().y / 2.0f;
    const glm::vec3 onAxis{centre.x, std::clamp(point.y, centre.y - half, centre.y + half), centre.z};
    return glm::distance(point, onAxis);
}

} // namespace

float BeamFade::strengthAt(float metres) const
{
    const float span = std::max(fullMetres - clearMetres, 0.01f);
    const float t = std::clamp((metres - clearMetres) / span, 0.0f, 1.0f);
    return faintest + (1.0f - faintest) * t;
}

void BeamFade::onStart()
{
    if (const RenderShape* shape = beam.get())
        ownAlpha_ = shape->colour.a;
}

void BeamFade::onLateFrame()
{
    RenderShape* shape = beam.get();
    const Camera* camera = Camera::main(screen());
    if (!shape || !camera)
        return;
    const float metres = distanceToAxis(*shape, camera->transform().position());
    shape->colour.a = ownAlpha_ * strengthAt(metres);
}

} // namespace dt
