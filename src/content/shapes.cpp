#include "content/shapes.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace dt {

RenderShape& shape(SceneObject& object, ShapeKind kind, glm::vec3 size, glm::vec4 colour, glm::vec3 centre)
{
    auto& r = object.add<RenderShape>();
    r.shape = kind;
    r.size = size;
    r.colour = colour;
    r.centre = centre;
    return r;
}

RenderShape& shape(const std::string& name, SceneObject& parent, ShapeKind kind, glm::vec3 size, glm::vec3 position,
                   glm::vec4 colour, glm::vec3 centre)
{
    SceneObject& o = parent.world().create(name, &parent);
    o.transform().setLocalPosition(position);
    return shape(o, kind, size, colour, centre);
}

RenderShape& glow(RenderShape& shape)
{
    shape.pattern = SurfacePattern::Glow;
    shape.castShadow = false;
    return shape;
}

SceneObject& child(const std::string& name, SceneObject& parent, glm::vec3 position)
{
    SceneObject& o = parent.world().create(name, &parent);
    o.transform().setLocalPosition(position);
    return o;
}

Collider& trigger(SceneObject& object, const ColliderShape& shape)
{
    auto& c = object.add<Collider>(shape);
    c.setTrigger(true);
    return c;
}

} // namespace dt
