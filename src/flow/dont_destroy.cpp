#include "flow/dont_destroy.h"

#include "platform/engine.h"

namespace dt {

void dontDestroy::onCreate()
{
    if (DontDestroy) {
        world().destroy(object());
        return;
    }
    DontDestroy = this;
    object().keepAcrossScenes();
}

} // namespace dt
