// The cost of one frame's tween update: a hexagon map's worth of dipping tiles, and a coin burst.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"

namespace {
// Every frame keeps `count` tweens running: each one that ends is replaced by a new one on its object.
void keep_moving(ka::TweenSystem& tweens, ka::Object& o, float y) {
    tweens.move_y(o, y, 0.2f).on_complete([&tweens, &o, y] { keep_moving(tweens, o, y == 0 ? -0.3f : 0.f); });
}
}  // namespace

static void TweenFrameWithManyMoves(benchmark::State& state) {
    ka::World world;
    auto& tweens = ka::install_tweens(world);
    for (int i = 0; i < state.range(0); ++i) {
        ka::Object& tile = world.create("tile");
        world.bring_to_life(tile);
        keep_moving(tweens, tile, -0.3f);
    }
    for (auto _ : state) world.step(1.f / 60.f);
    state.counters["live"] = static_cast<double>(tweens.live_count());
}
BENCHMARK(TweenFrameWithManyMoves)->Arg(100)->Arg(1000);

static void CoinBurstSequences(benchmark::State& state) {
    ka::World world;
    auto& tweens = ka::install_tweens(world);
    std::vector<ka::Object*> coins;
    for (int i = 0; i < 10; ++i) {
        ka::Object& coin = world.create("coin");
        world.bring_to_life(coin);
        coins.push_back(&coin);
    }
    for (auto _ : state) {
        for (ka::Object* coin : coins)
            tweens.sequence(*coin)
                .append(tweens.move(*coin, {5, 5, 0}, 0.4f).ease(ka::Ease::OutBack))
                .append(tweens.move(*coin, {0, 20, 0}, 0.3f).ease(ka::Ease::Linear));
        for (int f = 0; f < 45; ++f) world.step(1.f / 60.f);  // 0.75 s: the whole burst
    }
}
BENCHMARK(CoinBurstSequences);
