// Navigation costs: baking a 20 m x 200 m course, and one step of 32 agents walking it.
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

constexpr int kColumns = 15, kRows = 20;
constexpr float kTileWidth = 20.f / kColumns, kTileLength = 200.f / kRows;
constexpr int kAgents = 32;

// The race course of the physics benchmark, walkable, with a low wall across every fourth row to walk round.
void build_course(ka::World& world) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            ka::Object& tile = world.create("Tile");
            tile.transform.set_position({-10 + kTileWidth * (c + 0.5f), -0.25f, kTileLength * (r + 0.5f)});
            auto& box = tile.add<ka::BoxCollider>();
            box.set_size({kTileWidth, 0.5f, kTileLength});
            box.set_walkable(true);
            world.bring_to_life(tile);
        }
    for (int r = 1; r < kRows; r += 4) {
        ka::Object& wall = world.create("Wall");
        wall.transform.set_position({r % 8 == 1 ? -4.f : 4.f, 0.5f, kTileLength * static_cast<float>(r)});
        auto& box = wall.add<ka::BoxCollider>();
        box.set_size({12, 1, 0.5f});
        box.set_walkable(true);
        world.bring_to_life(wall);
    }
}

}  // namespace

static void NavBakeCourse(benchmark::State& state) {
    ka::World world;
    ka::install_physics(world);
    auto& nav = ka::install_navigation(world);
    build_course(world);
    for (auto _ : state) benchmark::DoNotOptimize(nav.bake());
}
BENCHMARK(NavBakeCourse)->Unit(benchmark::kMillisecond);

// Agents without bodies walk the mesh themselves, so the step is navigation (and a physics step with
// nothing moving in it); each picks a new point further along whenever it arrives, as the bots do.
static void NavStepWith32Agents(benchmark::State& state) {
    ka::World world(7);
    ka::install_physics(world);
    auto& nav = ka::install_navigation(world);
    build_course(world);
    nav.bake();
    std::vector<ka::NavAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        ka::Object& racer = world.create("Racer");
        racer.transform.set_position({-7.5f + static_cast<float>(i % 8) * 2, 0, 1 + static_cast<float>(i / 8) * 1.5f});
        agents.push_back(&racer.add<ka::NavAgent>());
        world.bring_to_life(racer);
    }
    auto replan = [&world](ka::NavAgent& a) {
        const ka::vec3 at = a.position();
        const float z = at.z > 185 ? 2.f : at.z + world.random().range(5.f, 14.f);
        a.set_destination({world.random().range(-8.f, 8.f), 0, z});
        a.calculate_path_now();
    };
    for (ka::NavAgent* a : agents) replan(*a);
    for (auto _ : state) {
        for (ka::NavAgent* a : agents)
            if (a->reached_end_of_path() || !a->has_path()) replan(*a);
        world.step(ka::Time::kFixedStep);
    }
}
BENCHMARK(NavStepWith32Agents)->Unit(benchmark::kMicrosecond);
