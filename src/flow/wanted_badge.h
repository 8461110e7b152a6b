#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Text;

// Free roam: tells the player the police are after him, and how many,
// while the officers sent for his crime are about.
class WantedBadge : public Component {
public:
    Ref<SceneObject> badge;
    Ref<Text> officers;

protected:
    void onFrame() override;
};

} // namespace dt
