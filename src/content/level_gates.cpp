#include "content/level_gates.h"

#include "enemies/show_when_down.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"

#include <fmt/format.h>

namespace dt {

void openFinishAfterFight(SceneObject& level)
{
    SceneObject* finish = nullptr;
    std::vector<Ref<SceneObject>> wave;
    for (SceneObject* child : level.children()) {
        if (child->compareTag(tag::Enemy))
            wave.emplace_back(*child);
        else if (child->compareTag(tag::CompletePoint))
            finish = child;
    }
    if (!finish || wave.empty()) {
        level.world().engine().log().write(fmt::format("{}: no finish or no fight to open it after", level.name()));
        return;
    }
    finish->setActive(false);
    auto& gate = level.add<ShowWhenDown>();
    gate.wave = std::move(wave);
    gate.shown = *finish;
}

} // namespace dt
