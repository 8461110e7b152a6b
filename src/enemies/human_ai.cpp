/*
 * Turns the object toward Target while FollowPlayer is set; onStart clears that flag, so following
 * must be requested afterwards.
 */
#include "enemies/human_ai.h"

#include "platform/scene_object.h"

namespace dt {

void HumanAi::onStart() { FollowPlayer = false; }

void HumanAi::onFrame()
{
    if (!FollowPlayer)
        return;
    if (SceneObject* target = Target.get())
        transform().lookAt(target->transform().position());
}

} // namespace dt
