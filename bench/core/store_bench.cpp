// One profile write on the SQLite store (WAL, one statement per write) and one read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"

namespace {
// mkdtemp fills in the X's in place, so the template has to be a writable array. Each call makes a
// new directory, so a benchmark starts without an existing profile.db.
std::filesystem::path temp_store() {
    char tmpl[] = "/tmp/knockabout-bench-XXXXXX";
    return std::filesystem::path(mkdtemp(tmpl)) / "profile.db";
}
}  // namespace

static void StoreWriteInt(benchmark::State& state) {
    const auto path = temp_store();
    auto store = ka::SqliteStore::open(path);
    int v = 0;
    for (auto _ : state) store->set_int("Gem", ++v);
    // Let go of the store before its directory is deleted.
    store.reset();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(StoreWriteInt);

static void StoreReadInt(benchmark::State& state) {
    const auto path = temp_store();
    auto store = ka::SqliteStore::open(path);
    // Written once beforehand, so the loop reads a stored value and not the fallback 0.
    store->set_int("Gem", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int("Gem", 0));
    store.reset();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(StoreReadInt);
