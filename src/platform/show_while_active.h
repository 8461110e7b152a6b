#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// Keeps an object that lives elsewhere in the scene (a marker on the camera,
// say) shown exactly while this component's object is active, as if it were
// one of its children. Build `shown` hidden: an object that is never active
// never tells it to hide.
class ShowWhileActive : public Component {
public:
    Ref<SceneObject> shown;

protected:
    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

private:
    void show(bool visible);
};

} // namespace dt
