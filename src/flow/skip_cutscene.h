#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace dt {

// Scene 4: the intro may be skipped from the second visit on.
class SkipCutscene : public Component {
public:
    Ref<SceneObject> SkipBtn;

    static void bindOperations(OperationTable& t);

    // The skip button, or the event at the end of the intro: loads gameplay.
    void SkipScene();

protected:
    void onStart() override;
};

} // namespace dt
