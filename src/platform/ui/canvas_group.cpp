/*
 * Answers interaction and pointer questions by asking the enabled groups on an object and its
 * ancestors, stopping at the first refusal.
 */
#include "platform/ui/canvas_group.h"

namespace dt {

namespace {
template <class Test>
bool everyGroup(const SceneObject& object, Test test)
{
    for (const SceneObject* o = &object; o; o = o->parent())
        for (CanvasGroup* group : o->getAll<CanvasGroup>())
            if (group->enabled() && !test(*group))
                return false;
    // With no enabled group on the way up, the answer is yes.
    return true;
}
} // namespace

bool groupsAllowInteraction(const SceneObject& object)
{
    return everyGroup(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool groupsBlockPointer(const SceneObject& object)
{
    return everyGroup(object, [](const CanvasGroup& g) { return g.blocksPointer; });
}

} // namespace dt
