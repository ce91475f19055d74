// A race-sized scene for timing the renderer: a course of about 300 boxes and 32 animated racers
// with smoke trails, a sun with shadows and a camera behind the pack.
#pragma once
#include <vector>

#include "engine/core/world.hpp"

namespace ka::bench {

struct RaceScene {
    std::vector<Object*> racers;
    Object* camera = nullptr;
    float distance = 0;  // how far the pack has run since it last started again
};

// The world needs the character table service (install the renderer first).
RaceScene build_race_scene(World& world);
// Moves the pack on by one frame: runners advance, their trails follow.
void advance_race(RaceScene& scene, float dt);

}  // namespace ka::bench
