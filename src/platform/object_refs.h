#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

#include <cstddef>
#include <vector>

namespace dt {

// Content-set references may be missing and lists may be short: a missing
// target or an index outside the list does nothing.

template <class T>
T* entryAt(const std::vector<Ref<T>>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

inline void setActive(const Ref<SceneObject>& object, bool active)
{
    if (SceneObject* o = object.get())
        o->setActive(active);
}

inline void setActive(const std::vector<Ref<SceneObject>>& list, int index, bool active)
{
    if (SceneObject* o = entryAt(list, index))
        o->setActive(active);
}

inline void setAllActive(const std::vector<Ref<SceneObject>>& list, bool active)
{
    for (const auto& object : list)
        setActive(object, active);
}

// The element at `chosen` is shown; with `hideOthers` the rest are hidden.
inline void showOnly(const std::vector<Ref<SceneObject>>& list, int chosen, bool hideOthers = true)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool match = static_cast<int>(i) == chosen;
        if (match || hideOthers)
            setActive(list[i], match);
    }
}

inline bool isActive(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }

// Not `setEnabled`: inside a component that name is the component's own.
inline void switchOn(const Ref<Component>& component, bool enabled)
{
    if (Component* c = component.get())
        c->setEnabled(enabled);
}

} // namespace dt
