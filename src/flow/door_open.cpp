/*
 * Copies the shared BusDoor request into the animator's DoorOpen parameter every frame.
 */
#include "flow/door_open.h"

#include "platform/animation/animator.h"

namespace dt {

void DoorOpen::onFrame()
{
    if (Animator* anim = BusDoorAnim.get())
        anim->setBool("DoorOpen", BusDoor);
}

} // namespace dt
