/*
 * Times single preference reads and writes against a store filled with a typical set of keys. The
 * read cases use an in-memory store, so they measure lookup alone; the write case uses a
 * file-backed store in a temporary directory and checks the log afterwards for failed writes.
 */
#include "platform/log.h"
#include "platform/preference_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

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

// Owns a unique directory for one benchmark run. The path stays empty if creation fails, so
// callers must check it before use.
struct TempDir {
    fs::path path;
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "dt-preferences-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, hence the writable buffer.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

void BM_PreferenceReadInt(benchmark::State& state)
{
    dt::Log log;
    auto store = dt::PreferenceStore::inMemory(log);
    fillLikeASave(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("Coin"));
}
BENCHMARK(BM_PreferenceReadInt);

void BM_PreferenceReadString(benchmark::State& state)
{
    dt::Log log;
    auto store = dt::PreferenceStore::inMemory(log);
    fillLikeASave(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getString("PlayerName").size());
}
BENCHMARK(BM_PreferenceReadString);

// Absent keys are read every frame too, before the player has ever changed them.
void BM_PreferenceReadAbsent(benchmark::State& state)
{
    dt::Log log;
    auto store = dt::PreferenceStore::inMemory(log);
    fillLikeASave(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getFloat("CameraShake"));
}
BENCHMARK(BM_PreferenceReadAbsent);

void BM_PreferenceWriteInt(benchmark::State& state)
{
    // Declared before the store, so the directory is removed only after the store is destroyed.
    TempDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temp directory");
        return;
    }
    dt::Log log;
    dt::PreferenceStore store(dir.path, log);
    if (!store.persistent()) {
        state.SkipWithError("store is not file-backed");
        return;
    }
    fillLikeASave(store);
    int coins = 0;
    // The value changes on each pass, so no write repeats the one before.
    for (auto _ : state)
        store.setInt("Coin", ++coins);
    benchmark::DoNotOptimize(store.getInt("Coin"));
    if (!log.lines().empty())
        state.SkipWithError("a write did not reach the file");
}
BENCHMARK(BM_PreferenceWriteInt);

} // namespace
