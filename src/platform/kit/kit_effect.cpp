/*
 * Adds up game-clock time since the object was enabled and deactivates it once `seconds` is
 * reached.
 */
#include "platform/kit/kit_effect.h"

#include "platform/engine.h"

namespace dt {

void KitEffect::onFrame()
{
    shownFor_ += gameClock().deltaTime();
    if (shownFor_ >= seconds)
        object().setActive(false);
}

} // namespace dt
