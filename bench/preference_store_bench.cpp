#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Roughly the key set a real save holds.
void fillLikeASave(dt::PreferenceStore& store)
{
    store.setInt("Coin", 1250);
    store.setInt("Mode", 2);
    store.setInt("Level", 7);
    store.setString("PlayerName", "Rookie");
    store.setFloat("MusicVolume", 0.8f);
    store.setFloat("SfxVolume", 0.6f);
    // With the six keys above this makes 40, the flags alternating between 0 and 1.
    for (int i = 0; i < 34; ++i)
        store.setInt("Unlock.Item" + std::to_string(i), i % 2);
}

struct InMemorySave {
    InMemorySave() { fillLikeASave(store); }
    dt::Log log;
    dt::PreferenceStore store = dt::PreferenceStore::inMemory(log);
};

void BM_PreferenceReadInt(benchmark::State& state)
{
    InMemorySave save;
    for (auto _ : state)
        benchmark::DoNotOptimize(save.store.getInt("Coin"));
}
BENCHMARK(BM_PreferenceReadInt);

void BM_PreferenceReadString(benchmark::State& state)
{
    InMemorySave save;
    for (auto _ : state)
        benchmark::DoNotOptimize(save.store.getString("PlayerName").size());
}
BENCHMARK(BM_PreferenceReadString);

// Absent keys are read every frame too, before the player has ever changed them.
void BM_PreferenceReadAbsent(benchmark::State& state)
{
    InMemorySave save;
    for (auto _ : state)
        benchmark::DoNotOptimize(save.store.getFloat("CameraShake"));
}
BENCHMARK(BM_PreferenceReadAbsent);

void BM_PreferenceWriteInt(benchmark::State& state)
{
    const dt::test::TempDir dir("dt-preferences-bench");
    dt::Log log;
    dt::PreferenceStore store(dir, log);
    if (!store.persistent()) {
        state.SkipWithError("store is not file-backed");
        return;
    }
    fillLikeASave(store);
    int coins = 0;
    for (auto _ : state)
        store.setInt("Coin", ++coins);
    benchmark::DoNotOptimize(store.getInt("Coin"));
    if (!log.lines().empty())
        state.SkipWithError("a write did not reach the file");
}
BENCHMARK(BM_PreferenceWriteInt);

} // namespace
