#pragma once

#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"

#include <vector>

namespace dt {

// Editor-set references may be missing and lists may be short: a missing
// target or an index outside the list does nothing.

template <class T>
T* entryAt(const std::vector<Ref<T>>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

inline void setShown(const Ref<SceneObject>& object, bool shown)
{
    if (object)
        object->setActive(shown);
}

inline void setShown(const std::vector<Ref<SceneObject>>& list, int index, bool shown)
{
    if (SceneObject* object = entryAt(list, index))
        object->setActive(shown);
}

// Shows or hides the button's object.
inline void setShown(const Ref<Button>& button, bool shown)
{
    if (button)
        button->object().setActive(shown);
}

inline void setInteractable(const Ref<Button>& button, bool interactable)
{
    if (button)
        button->interactable = interactable;
}

} // namespace dt
