#pragma once

#include "platform/ref.h"

#include <string>

namespace dt {

class Image;
class Text;

// The stepped bars of the splash and reload scenes. The fill is worked out from
// the step count rather than added up, so float drift can neither stop the bar
// short of full nor tip a half percent the wrong way.
struct ProgressBarSteps {
    int stepsToFull;

    float fill(int step) const;
    // The limited fill x 100, rounded to nearest with halves to even, then "%".
    std::string percentText(int step) const;
    // Shows step `step` on whichever of the two is present.
    void show(int step, const Ref<Image>& slider, const Ref<Text>& progressText) const;
};

} // namespace dt
