// The cost of opening each race map as a battle round opens it: the scene document built into a live
// world (the course, 32 racers, the camera and the interface) and the first frames, up to the physics step
// that bakes the navigation mesh. The runtime is made before the clock starts; the budget is 150 ms a map
// on one core. "bake_ms" is the share of the frames up to the mesh (the bake runs in the first fixed
// step), "build_ms" the scene's. Maps without a course yet report so.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/platform/web_request.hpp"
#include "game/profile/profile.hpp"

using namespace knockabout;

static void MapLoad(benchmark::State& state) {
    ka::log::set_quiet(true);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int map = static_cast<int>(state.range(0));
    using Clock = std::chrono::steady_clock;
    Clock::duration build{}, bake{};
    for (auto _ : state) {
        state.PauseTiming();
        RuntimeConfig config;
        config.content_dir = KNOCKABOUT_CONTENT_DIR;
        config.web = std::make_unique<ka::OfflineWebClient>();
        auto game = std::make_unique<Runtime>(std::move(config));
        Profile p(game->store());
        p.set(keys::ISGAMESTART, 1);
        p.set(keys::GamePlay, 1);
        p.set(keys::Round, 0);
        p.set(keys::MapChange, map);
        state.ResumeTiming();
        const auto start = Clock::now();
        game->open(std::to_string(map));
        const auto built = Clock::now();
        const auto* nav = game->world().service<ka::NavigationWorld>();
        for (int frame = 0; frame < 3 && nav && !nav->has_mesh(); ++frame) game->step(1.f / 60.f);
        const auto baked_at = Clock::now();
        state.PauseTiming();
        build += built - start;
        bake += baked_at - built;
        const bool baked = nav && nav->has_mesh();
        game.reset();
        if (!baked) {
            state.SkipWithError("no course yet: the map baked no navigation mesh");
            break;
        }
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["build_ms"] = std::chrono::duration<double, std::milli>(build).count() / runs;
    state.counters["bake_ms"] = std::chrono::duration<double, std::milli>(bake).count() / runs;
}
BENCHMARK(MapLoad)->DenseRange(2, 11)->Unit(benchmark::kMillisecond)->Iterations(5);
