/*
 * Feeds two named input axes to a character controller each frame, and a zero input when the
 * component is disabled.
 */
#include "platform/character/third_person_input.h"

#include "platform/character/third_person_controller.h"
#include "platform/engine.h"
#include "platform/input/input.h"

namespace dt {

void ThirdPersonInput::onCreate()
{
    if (!controller)
        controller = get<ThirdPersonController>();
}

void ThirdPersonInput::onFrame()
{
    // The reference is resolved again on each frame; without a controller the frame does nothing.
    if (ThirdPersonController* c = controller.get())
        c->setMoveInput({input().axis(horizontalAxis), input().axis(verticalAxis)});
}

void ThirdPersonInput::onDisable()
{
    // Whatever was last read must not keep the character walking.
    if (ThirdPersonController* c = controller.get())
        c->setMoveInput({0.0f, 0.0f});
}

} // namespace dt
