#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// A target that completes the level once it has been run into three times.
class HitandRun : public Component {
public:
    static void bindOperations(OperationTable& t);

    void LevelCompleteDelay();

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // Volumes of this target a bumper is inside now: a body and a trigger
    // round it meet one shove twice.
    struct Contact {
        Ref<SceneObject> bumper;
        int volumes = 0;
    };
    Contact* contactOf(const SceneObject& bumper);
    void forgetGone();

    int HitCounter = 0;
    std::vector<Contact> contacts_;
};

} // namespace dt
