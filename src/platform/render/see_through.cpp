#include "platform/render/see_through.h"

#include "platform/render/render_shape.h"
#include "platform/scene_object.h"

#include <algorithm>

namespace dt {

namespace {

void setOpacity(SceneObject& object, float opacity)
{
    for (RenderShape* shape : object.getAllInChildren<RenderShape>(true))
        shape->opacity = opacity;
}

bool among(const std::vector<SceneObject*>& objects, const SceneObject* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace

void SeeThrough::show(const std::vector<SceneObject*>& objects)
{
    std::erase_if(shown_, [&](const Ref<SceneObject>& was) {
        SceneObject* object = was.get();
        if (object && among(objects, object))
            return false;
        if (object)
            setOpacity(*object, 1.0f);
        return true;
    });
    for (SceneObject* object : objects)
        if (object && !showing(*object))
            shown_.emplace_back(*object);
    // Set again each time, so parts gained on the way are seen through too.
    for (const Ref<SceneObject>& object : shown_)
        if (SceneObject* o = object.get())
            setOpacity(*o, opacity);
}

bool SeeThrough::showing(const SceneObject& object) const
{
    return std::any_of(shown_.begin(), shown_.end(), [&](const Ref<SceneObject>& o) { return o.get() == &object; });
}

} // namespace dt
