#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

#include <vector>

namespace dt {

// Scene 4: shows the start object of the character the player chose.
class StartSceneScript : public Component {
public:
    // One start object per character, indexed by "SelectedPlayer".
    std::vector<Ref<SceneObject>> Buses;

    // The first instance created.
    static inline Ref<StartSceneScript> Instance;

protected:
    void onCreate() override;
    void onStart() override;
};

} // namespace dt
