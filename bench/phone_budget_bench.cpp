#include "bench_game.h"

#include "platform/traffic/street_population.h"

#include <benchmark/benchmark.h>

namespace {

// The phone's budget for a gameplay frame's logic and physics: the open world
// with the full street life (the traffic and passers-by the game keeps
// around the player), stepped on the one thread the game runs on; no
// drawing. Run it pinned to one core (taskset -c N) for the phone's figure.
void BM_GameplayFrameWithStreetLife(benchmark::State& state)
{
    dt::bench::FreshGame game(7);
    dt::Engine& engine = *game.engine;
    dt::bench::enterOpenWorld(engine);
    // The streets fill and settle first.
    dt::test::playFrames(engine, 600);
    int agents = 0;
    for (const dt::StreetPopulation* street : engine.world().findComponents<dt::StreetPopulation>())
        agents += static_cast<int>(street->agents().size());
    for (auto _ : state)
        engine.frame(dt::test::frameSeconds);
    state.counters["street_agents"] = agents;
}
BENCHMARK(BM_GameplayFrameWithStreetLife)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace
