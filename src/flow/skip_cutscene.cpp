/*
 * Uses one saved flag to tell the first visit from later ones and sets the skip button by it.
 */
#include "flow/skip_cutscene.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace dt {

void SkipCutscene::bindOperations(OperationTable& t) { t.add("SkipScene", &SkipCutscene::SkipScene); }

void SkipCutscene::onStart()
{
    // Read before the flag is written; the other way round, the first visit would already show the
    // button.
    const bool visitedBefore = prefs().getInt(key::FirstTime) != 0;
    if (!visitedBefore)
        prefs().setInt(key::FirstTime, 1);
    if (SkipBtn)
        SkipBtn->setActive(visitedBefore);
}

void SkipCutscene::SkipScene() { scenes().load(scene::gameplay); }

} // namespace dt
