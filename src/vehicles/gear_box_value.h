#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Scrollbar;

// Shows the forward or the reverse gear icon by where the gear lever sits;
// between its two ends the icons stay as they were.
class GearBoxValue : public Component {
public:
    Ref<Scrollbar> gearSlider;
    Ref<SceneObject> GearSprite;
    Ref<SceneObject> ReverseSprite;

protected:
    void onFrame() override;
};

} // namespace dt
