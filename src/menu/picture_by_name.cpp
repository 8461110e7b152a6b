/*
 * Compares each child's active flag with the sprite name late in the frame and flips only those
 * that differ.
 */
#include "menu/picture_by_name.h"

#include "platform/scene_object.h"
#include "platform/ui/image.h"

namespace dt {

void PictureByName::onLateFrame()
{
    const Image* image = object().get<Image>();
    if (!image)
        return;
    for (SceneObject* child : object().children())
        if (child->activeSelf() != (child->name() == image->sprite))
            child->setActive(!child->activeSelf());
}

} // namespace dt
