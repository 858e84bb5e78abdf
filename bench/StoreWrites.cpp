// Cost of the profile store: a committed SetInt under each synchronous mode, and a GetInt.
// Files go to $EQ_BENCH_DIR when set, else the system temp folder: put it on the disk the game
// will use, as a tmpfs makes every fsync free and FULL look as cheap as NORMAL.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    const char* dir = std::getenv("EQ_BENCH_DIR");
    return fs::path(dir != nullptr && *dir != '\0' ? dir : fs::temp_directory_path().string()) /
           ("eq-bench-store-" + std::to_string(getpid()));
}

// A store in a folder of its own, removed with it.
struct BenchStore {
    explicit BenchStore(eq::SqliteStore::Sync sync) : folder(BenchFolder()) {
        fs::remove_all(folder);
        store = eq::SqliteStore::Open(folder / "profile.db", sync);
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<eq::SqliteStore> store;
};

void SetInt(benchmark::State& state, eq::SqliteStore::Sync sync) {
    BenchStore bench(sync);
    if (!bench.store->persistent()) {
        state.SkipWithError("store fell back to memory");
        return;
    }
    // A profile's worth of keys, written round-robin as a game does over a session.
    std::string keys[64];
    for (int i = 0; i < 64; ++i) keys[i] = "Level" + std::to_string(i) + "/Stars";
    int n = 0;
    for (auto _ : state) {
        bench.store->SetInt(keys[n % 64], n);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(SetInt, Normal, eq::SqliteStore::Sync::Normal)->UseRealTime();
BENCHMARK_CAPTURE(SetInt, Full, eq::SqliteStore::Sync::Full)->UseRealTime();

void GetInt(benchmark::State& state) {
    BenchStore bench(eq::SqliteStore::Sync::Normal);
    std::string keys[256];
    for (int i = 0; i < 256; ++i) {
        keys[i] = "Level" + std::to_string(i) + "/Stars";
        bench.store->SetInt(keys[i], i);
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetInt(keys[n % 256], -1));
        ++n;
    }
}
BENCHMARK(GetInt);

}  // namespace

BENCHMARK_MAIN();
