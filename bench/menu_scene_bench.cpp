#include "content/menu_scenes.h"
#include "platform/engine.h"
#include "support/frames.h"

#include <benchmark/benchmark.h>

namespace {

// Building a menu scene as a scene change does: every object, its components
// and their creation, enabling and first frame (the start steps).
void buildScene(benchmark::State& state, void (*builder)(dt::World&))
{
    dt::Engine engine;
    for (auto _ : state) {
        engine.world().build([&] { builder(engine.world()); });
        engine.frame(dt::test::frameSeconds);
        state.PauseTiming();
        engine.world().destroyScene();
        state.ResumeTiming();
    }
    engine.world().build([&] { builder(engine.world()); });
    state.counters["objects"] = static_cast<double>(engine.world().objects().size());
}

void BM_MainMenuSceneBuild(benchmark::State& state) { buildScene(state, dt::buildMainMenuScene); }
void BM_SelectionSceneBuild(benchmark::State& state) { buildScene(state, dt::buildSelectionScene); }

} // namespace

// Target: a menu scene is built in under 100 ms.
BENCHMARK(BM_MainMenuSceneBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionSceneBuild)->Unit(benchmark::kMillisecond);
