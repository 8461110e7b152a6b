#include "flow/dont_destroy.h"

#include "platform/engine.h"

namespace dt {

void dontDestroy::onCreate()
{
    if (DontDestroy) {
        // Hidden at once, so nothing on the copy or under it starts before it
        // goes: a service there would take over from the kept one and vanish with it.
        object().setActive(false);
        world().destroy(object());
        return;
    }
    DontDestroy = this;
    object().keepAcrossScenes();
}

} // namespace dt
