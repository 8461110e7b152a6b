#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"

namespace dt {

// Scene 4: mission mode passes straight through the intro to gameplay.
class ChangeScene : public Component {
public:
protected:
    void onStart() override;
};

} // namespace dt
