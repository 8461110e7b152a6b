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
    writeLine(step ? step->line : std::string(), false);
}

// The next marker may already have written its own line.
void TaskMarker::onDisable()
{
    if (const Step* step = stepNow())
        writeLine(step->line, true);
}

void TaskMarker::writeLine(const std::string& line, bool onlyIfOurs)
{
    for (const Ref<Text>& ref : objectiveLines)
        if (Text* text = ref.get(); text && (!onlyIfOurs || text->text == line))
            text->text = onlyIfOurs ? std::string() : line;
}

} // namespace dt
