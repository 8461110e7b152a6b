#pragma once

#include "platform/component.h"

namespace dt {

// Scene 4: mission mode passes straight through the intro to gameplay.
class ChangeScene : public Component {
public:
    static constexpr int missionMode = 2;
    static constexpr int gameplayScene = 3;

protected:
    void onStart() override;
};

} // namespace dt
