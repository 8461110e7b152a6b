#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// Keeps an object elsewhere in the scene hidden exactly while this
// component's object is active, and shows it again when it goes (the on-foot
// buttons under the car's controls, say).
class HideWhileActive : public Component {
public:
    Ref<SceneObject> hidden;

protected:
    void onEnable() override { show(false); }
    void onDisable() override { show(true); }

private:
    void show(bool visible);
};

} // namespace dt
