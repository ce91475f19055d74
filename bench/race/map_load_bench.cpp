// The cost of opening each race map as a battle round opens it: the scene document built into a live
// world (the course, 32 racers, the camera and the interface) and the first frames, up to the physics step
// that bakes the navigation mesh. The runtime is made before the clock starts; the budget is 150 ms a map
// on one core. Maps without a course yet report so.
#include <benchmark/benchmark.h>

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
        game->open(std::to_string(map));
        const auto* nav = game->world().service<ka::NavigationWorld>();
        for (int frame = 0; frame < 3 && nav && !nav->has_mesh(); ++frame) game->step(1.f / 60.f);
        state.PauseTiming();
        const bool baked = nav && nav->has_mesh();
        game.reset();
        if (!baked) {
            state.SkipWithError("no course yet: the map baked no navigation mesh");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(MapLoad)->DenseRange(2, 11)->Unit(benchmark::kMillisecond)->Iterations(5);
