#include "app/game_session.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/traffic/street_population.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The phone's budget for a gameplay frame's logic and physics: the open world
// with the full street life (the traffic and passers-by the game keeps
// around the player), stepped on the one thread the game runs on; no
// drawing. Run it pinned to one core (taskset -c N) for the phone's figure.
void BM_GameplayFrameWithStreetLife(benchmark::State& state)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "downtown-phone-budget-bench";
    std::filesystem::remove_all(data);
    dt::Options options;
    options.dataDirectory = data;
    options.seed = 7;
    auto engine = dt::startGame(options, true);
    engine->preferences().setInt(dt::key::Mode, dt::mode::openWorld);
    engine->scenes().load(dt::scene::gameplay);
    constexpr float frame = 1.0f / 60.0f;
    // The streets fill and settle first.
    for (int i = 0; i < 600; ++i)
        engine->frame(frame);
    int agents = 0;
    for (const dt::StreetPopulation* street : engine->world().findComponents<dt::StreetPopulation>())
        agents += static_cast<int>(street->agents().size());
    for (auto _ : state)
        engine->frame(frame);
    state.counters["street_agents"] = agents;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameplayFrameWithStreetLife)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace
