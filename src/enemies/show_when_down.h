#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

// Keeps `shown` hidden while any fighter of `wave` still stands, and shows it
// once they are all down (dead, or gone from the scene): a level's finish
// that opens only after its fight.
class ShowWhenDown : public Component {
public:
    std::vector<Ref<SceneObject>> wave;
    Ref<SceneObject> shown;

protected:
    void onEnable() override;
    void onFrame() override;

private:
    bool allDown() const;

    bool opened_ = false;
};

} // namespace dt
