#include "flow/loading2.h"

#include "flow/progress_bar.h"
#include "platform/engine.h"

namespace dt {

namespace {
constexpr ProgressBarSteps reloadBar{Loading2::stepsToFull};
} // namespace

void Loading2::onStart()
{
    reloadBar.show(0, slider, progressText);
    startRoutine(fillBar());
}

Routine Loading2::fillBar()
{
    for (int step = 1; step <= steps; ++step) {
        co_await Wait{stepSeconds};
        reloadBar.show(step, slider, progressText);
    }
    // The engine swaps the scene in itself; this only watches the flag.
    const auto load = scenes().loadInBackground(scene::gameplay);
    while (!load->done)
        co_await NextFrame{};
}

} // namespace dt
