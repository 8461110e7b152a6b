#include "flow/wanted_badge.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_refs.h"

#include <string>

namespace dt {

void WantedBadge::onFrame()
{
    // In missions officers are the job, not a warning.
    int after = 0;
    if (prefs().getInt(key::Mode) == mode::openWorld)
        for (const SceneObject* officer : world().findAllWithTag(tag::Police))
            if (officer->activeInHierarchy())
                ++after;
    setActive(badge, after > 0);
    if (after > 0)
        setText(officers, after == 1 ? "1 officer after you" : std::to_string(after) + " officers after you");
}

} // namespace dt
