#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// A pointer arrow toward the parking place: every frame `Target` moves to the
// object tagged "parkingpark" and `Arrow` turns to look at it.
class TargetLookAt : public Component {
public:
    static constexpr const char* parkingTag = tag::parkingpark;

    Ref<SceneObject> Arrow;
    Ref<SceneObject> Target;

protected:
    void onFrame() override;

private:
    bool reportedMissing_ = false;
};

} // namespace dt
