#include "flow/progress_bar.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace dt {

float ProgressBarSteps::fill(int step) const
{
    return static_cast<float>(std::clamp(step, 0, stepsToFull)) / static_cast<float>(stepsToFull);
}

std::string ProgressBarSteps::percentText(int step) const
{
    // Whole-number arithmetic on step * 100 / stepsToFull, so ties are exact and
    // go to the even neighbour whatever the floating-point rounding mode.
    const int scaled = std::clamp(step, 0, stepsToFull) * 100;
    int percent = scaled / stepsToFull;
    const int twiceRemainder = 2 * (scaled % stepsToFull);
    if (twiceRemainder > stepsToFull || (twiceRemainder == stepsToFull && percent % 2 == 1))
        ++percent;
    return std::to_string(percent) + "%";
}

void ProgressBarSteps::show(int step, const Ref<Image>& slider, const Ref<Text>& progressText) const
{
    if (slider)
        slider->setFillAmount(fill(step));
    if (progressText)
        progressText->text = percentText(step);
}

} // namespace dt
