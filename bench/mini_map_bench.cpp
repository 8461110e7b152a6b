#include "content/content.h"
#include "flow/game_controller.h"
#include "flow/mini_map.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "support/frames.h"

#include <benchmark/benchmark.h>

namespace {

// What the map looks through every frame in a running mission level: level 2
// marks every pedestrian, level 4 every car on the streets.
void BM_MiniMapMarks(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    dt::Engine engine;
    dt::registerContent(engine);
    engine.preferences().setInt(dt::key::Mode, dt::mode::mission);
    engine.preferences().setInt(dt::key::CurrentLevel, level);
    engine.scenes().load(dt::scene::gameplay);
    engine.frame(dt::test::frameSeconds);
    engine.world().call(*dt::GameController::Instance, "CrossButtonOfObjectivePanel");
    dt::test::playFrames(engine, 10);
    const dt::MiniMap* map = engine.world().findComponent<dt::MiniMap>(true);
    if (!map) {
        state.SkipWithError("no map in the gameplay scene");
        return;
    }
    std::size_t marked = 0;
    for (auto _ : state) {
        marked = map->marked().size();
        benchmark::DoNotOptimize(marked);
    }
    state.counters["marked"] = static_cast<double>(marked);
}
// Target: well under 0.1 ms, a small part of a 16 ms frame.
BENCHMARK(BM_MiniMapMarks)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
