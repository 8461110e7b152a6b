#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// Content that belongs to one mode of play only: shown when the scene starts
// in that "Mode", hidden otherwise.
class ShowInMode : public Component {
public:
    int mode = 0;
    std::vector<Ref<SceneObject>> objects;

protected:
    void onStart() override;
};

} // namespace dt
