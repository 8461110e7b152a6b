#include "flow/task_marker.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace dt {

const TaskMarker::Step* TaskMarker::stepNow() const
{
    const int level = prefs().getInt(key::CurrentLevel);
    auto it = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.level == level; });
    return it == steps.end() ? nullptr : &*it;
}

void TaskMarker::onEnable()
{
    const Step* step = stepNow();
    if (step && step->placed)
        transform().setPosition(step->position);
    if (SceneObject* b = beacon.get())
        b->setActive(step && step->placed);
    shownLine = step ? step->line : std::string();
    for (const Ref<Text>& ref : objectiveLines)
        if (Text* text = ref.get())
            text->text = shownLine;
}

// The next marker may already have written its own line.
void TaskMarker::onDisable()
{
    for (const Ref<Text>& ref : objectiveLines)
        if (Text* text = ref.get(); text && text->text == shownLine)
            text->text.clear();
    shownLine.clear();
}

} // namespace dt
