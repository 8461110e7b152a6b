#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Text;

// While a mission level counts what the player brings down, the HUD says
// what is counted and how far along he is ("Loudmouths 1/2"), in place of
// the tracker's bare number.
class KillTally : public Component {
public:
    Ref<Text> tally;
    // The tracker's own counter, shown when no target is being counted.
    Ref<SceneObject> bareCount;

protected:
    void onFrame() override;
};

} // namespace dt
