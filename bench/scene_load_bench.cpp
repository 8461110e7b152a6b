#include "content/content.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

namespace {

// Loading a scene from a fresh store: the old scene's teardown, the build, and
// the creation steps of every object, as a player waits for them.
void BM_LoadScene(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    dt::Engine engine;
    dt::registerContent(engine);
    for (auto _ : state) {
        engine.scenes().load(index);
        engine.frame(0.0f);
        benchmark::DoNotOptimize(engine.world().objects().size());
    }
    state.SetLabel(engine.scenes().nameOf(index));
}
BENCHMARK(BM_LoadScene)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
