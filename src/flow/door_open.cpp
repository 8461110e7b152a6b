#include "flow/door_open.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"

namespace dt {

void DoorOpen::onFrame()
{
    if (Animator* anim = BusDoorAnim.get())
        anim->setBool(param::DoorOpen, BusDoor);
}

} // namespace dt
