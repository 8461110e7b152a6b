#include "bench_game.h"

#include "platform/input/input.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Blocks in use, the large ones the allocator maps on their own included.
double heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

double residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6));
    return 0.0;
}

// Memory over many autoplay passes in one process: every mission level and
// the kit district, again and again, in one engine, as a long session plays.
// Reports the heap in use and the resident size after the first pass, half
// way and after the last, and the heap's growth a pass over the second half,
// when windows such as the debug log's have filled (target: flat, 0).
// DOWNTOWN_AUTOPLAY_PASSES sets the passes (default 20, about 4 minutes).
void BM_AutoplayPassesMemory(benchmark::State& state)
{
    const char* chosen = std::getenv("DOWNTOWN_AUTOPLAY_PASSES");
    // Three at the least, so that the second half has a pass to grow over.
    const int passes = std::max(3, chosen ? std::atoi(chosen) : 20);
    const std::vector<int> levels = dt::allAutoplayLevels();
    for (auto _ : state) {
        dt::bench::FreshGame game(3, levels);
        dt::Engine& engine = *game.engine;
        engine.input().setPointerFollowsTouch(true);
        std::vector<double> heap, resident;
        for (int pass = 0; pass < passes; ++pass) {
            std::ostringstream lines;
            dt::bench::autoplay(engine, levels, lines);
            heap.push_back(heapKiB());
            resident.push_back(residentKiB());
        }
        const std::size_t half = heap.size() / 2;
        state.counters["passes"] = passes;
        state.counters["heap_KiB_first"] = heap.front();
        state.counters["heap_KiB_half"] = heap[half];
        state.counters["heap_KiB_last"] = heap.back();
        state.counters["heap_KiB_per_pass_2nd_half"] =
            (heap.back() - heap[half]) / static_cast<double>(heap.size() - 1 - half);
        state.counters["rss_KiB_first"] = resident.front();
        state.counters["rss_KiB_half"] = resident[half];
        state.counters["rss_KiB_last"] = resident.back();
    }
}
BENCHMARK(BM_AutoplayPassesMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
