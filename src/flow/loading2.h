#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dt {

// Scene 5: a 6-second bar, full after 100 of its 120 steps, then gameplay
// loads in the background. No analytics.
class Loading2 : public Component {
public:
    Ref<Image> slider;
    Ref<Text> progressText;

    static constexpr float stepSeconds = 0.05f;
    static constexpr int steps = 120;
    static constexpr int stepsToFull = 100;

protected:
    void onStart() override;

private:
    Routine fillBar();
};

} // namespace dt
