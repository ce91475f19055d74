// The frame cost of the survival tower with every tile in place and with half of them gone, against
// Hammer Hill in the same run: one headless frame (scripts, navigation, physics) from just after the map
// opens, while the camera flies in and the racers stand at the start, and the draw list one frame makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/render/draw_gather.hpp"
#include "engine/store/memory_store.hpp"
#include "game/obstacles/HaxagonManager.hpp"
#include "game/profile/profile.hpp"

using namespace knockabout;

namespace {
constexpr float kFrame = 1.f / 60.f;
// Frames per measurement: four seconds, all of them before the start gate opens at seven.
constexpr int kFrames = 240;

std::unique_ptr<Runtime> open_map(int map) {
    ka::log::set_quiet(true);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.store = std::make_unique<ka::MemoryStore>();
    config.web = std::make_unique<ka::OfflineWebClient>();
    auto game = std::make_unique<Runtime>(std::move(config));
    Profile p(game->store());
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::GamePlay, 0);  // select mode: the tower with its eight racers, Hammer Hill with 32
    p.set(keys::MapChange, map);
    game->open(std::to_string(map));
    return game;
}

// Sets off half of all the tiles, every other one first, sparing those under the start spots on the top
// floor (the racers would fall), and lets them vanish.
int remove_half_the_tiles(Runtime& game) {
    const auto tiles = game.world().find_components<HaxagonManager>();
    std::vector<HaxagonManager*> order;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = pass; i < tiles.size(); i += 2) {
            const ka::vec3 at = tiles[i]->transform().position();
            if (!(at.y > -17 && at.x * at.x + at.z * at.z < 9)) order.push_back(tiles[i]);
        }
    const std::size_t half = tiles.size() / 2;
    for (std::size_t i = 0; i < half && i < order.size(); ++i) order[i]->SetEvent();
    game.run_seconds(1.1, kFrame);
    return static_cast<int>(std::min(half, order.size()));
}

void frames(benchmark::State& state, int map, bool half_gone) {
    auto game = open_map(map);
    int removed = half_gone ? remove_half_the_tiles(*game) : 0;
    const int standing = static_cast<int>(game->world().find_components<HaxagonManager>().size());
    for (auto _ : state) game->step(kFrame);
    state.counters["standing"] = standing;
    state.counters["removed"] = removed;
}

void draw_list(benchmark::State& state, int map, bool half_gone) {
    auto game = open_map(map);
    if (half_gone) remove_half_the_tiles(*game);
    ka::DrawGatherer gatherer;
    ka::MeshDrawList list;
    ka::GatherOptions options;
    for (auto _ : state) gatherer.gather_world(game->world(), options, list);
    state.counters["instances"] = static_cast<double>(list.instances.size());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
}  // namespace

static void Frame_HammerHill(benchmark::State& s) { frames(s, 2, false); }
static void Frame_TowerIntact(benchmark::State& s) { frames(s, 11, false); }
static void Frame_TowerHalfGone(benchmark::State& s) { frames(s, 11, true); }
BENCHMARK(Frame_HammerHill)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame_TowerIntact)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame_TowerHalfGone)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

static void DrawList_HammerHill(benchmark::State& s) { draw_list(s, 2, false); }
static void DrawList_TowerIntact(benchmark::State& s) { draw_list(s, 11, false); }
static void DrawList_TowerHalfGone(benchmark::State& s) { draw_list(s, 11, true); }
BENCHMARK(DrawList_HammerHill)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawList_TowerIntact)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawList_TowerHalfGone)->Unit(benchmark::kMicrosecond);
