#include "app/game_session.h"
#include "app/options.h"
#include "autoplay/autoplay.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

// The game playing all fifteen mission levels by itself, headless, as fast as
// the machine goes: one pass, in wall seconds (target: under 60 s).
void BM_AutoplayMissionLevels(benchmark::State& state)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "downtown-autoplay-bench";
    std::vector<int> levels;
    for (int level = 0; level <= 14; ++level)
        levels.push_back(level);
    double frames = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        dt::Options options;
        options.dataDirectory = data;
        options.seed = 3;
        options.autoplay = levels;
        auto engine = dt::startGame(options, true);
        std::ostringstream lines;
        long count = 0;
        dt::playLevels(
            *engine, levels,
            [&] {
                engine->frame(static_cast<float>(dt::autoplayFrameSeconds));
                ++count;
                return true;
            },
            lines);
        frames += static_cast<double>(count);
        state.SetLabel(lines.str().substr(lines.str().find("autoplay:")));
    }
    state.counters["seconds_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AutoplayMissionLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
