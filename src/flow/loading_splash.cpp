/*
 * Runs the splash scene on two independent timers, both started in onStart. One is a routine that
 * steps the bar and then loads the main menu; the other is a delayed call that reports the launch.
 * The report falls due well before the 200 waits of 0.05 s are over.
 */
#include "flow/loading_splash.h"

#include "flow/progress_bar.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "services/analytics_custom.h"

namespace dt {

namespace {
constexpr ProgressBarSteps splashBar{Loading_Splash::steps};
} // namespace

void Loading_Splash::bindOperations(OperationTable& t)
{
    t.add("LoadLevel", &Loading_Splash::LoadLevel);
    // onStart invokes this by name, so the two strings must stay the same.
    t.add("Analytics_Delay", &Loading_Splash::Analytics_Delay);
}

void Loading_Splash::onStart()
{
    splashBar.show(0, slider, progressText);
    startRoutine(fillBar());
    invoke("Analytics_Delay", analyticsDelaySeconds);
}

Routine Loading_Splash::fillBar()
{
    for (int step = 1; step <= steps; ++step) {
        co_await Wait{stepSeconds};
        splashBar.show(step, slider, progressText);
    }
    LoadLevel(scene::mainMenu);
}

void Loading_Splash::LoadLevel(int scene) { startRoutine(awaitLoad(scenes().loadInBackground(scene))); }

Routine Loading_Splash::awaitLoad(std::shared_ptr<const SceneLoad> load)
{
    // The engine swaps the scene in itself; this only watches the flag.
    while (!load->done)
        co_await NextFrame{};
}

void Loading_Splash::Analytics_Delay()
{
    // Read before the flag is written, or the first launch would report itself as a later one.
    const bool launchedBefore = prefs().getInt(key::User) != 0;
    if (!launchedBefore)
        prefs().setInt(key::User, 1);
    if (analytics_custom::instance)
        analytics_custom::instance->Customevent(launchedBefore ? "Splash Scene" : "First time Game Started");
}

} // namespace dt
