#pragma once

#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include <vector>

namespace dt::test {

// Everything on screen a finger can work now: buttons, hold buttons, joysticks.
inline std::vector<SceneObject*> liveControls(World& world)
{
    std::vector<SceneObject*> out;
    auto collect = [&](const auto& components) {
        for (auto* c : components)
            if (c->activeAndEnabled())
                out.push_back(&c->object());
    };
    collect(world.findComponents<Button>());
    collect(world.findComponents<HoldButton>());
    collect(world.findComponents<TouchJoystick>());
    return out;
}

// Whether two rectangles share any area; touching edges do not count.
inline bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

} // namespace dt::test
