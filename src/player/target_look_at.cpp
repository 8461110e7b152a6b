#include "player/target_look_at.h"

#include "platform/engine.h"
#include "platform/missing_reference.h"

namespace dt {

void TargetLookAt::onFrame()
{
    SceneObject* parking = world().findWithTag(parkingTag);
    SceneObject* target = Target.get();
    if (!parking || !target) {
        // Content that forgot the parking place: say so once, point nowhere.
        if (!reportedMissing_)
            reportMissing(*this, parking ? "Target" : "an object tagged \"parkingpark\"");
        reportedMissing_ = true;
        return;
    }
    target->transform().setPosition(parking->transform().position());
    if (SceneObject* arrow = Arrow.get())
        arrow->transform().lookAt(target->transform().position());
}

} // namespace dt
