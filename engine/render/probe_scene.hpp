// The course the renderer times at first launch: a stretch of floor tiles, rails and hazards with a
// pack of racers under a shadow-casting sun, seen from behind the pack as the race camera sees it, so
// its cost per pixel is a race frame's.
#pragma once
#include "engine/core/world.hpp"

namespace ka {

class CharacterTable;

// A sun, a sky and a course of `rows` rows of floor tiles, rails along both sides and a few spinning
// hazards, brought to life; the render benchmark adds its own pack and camera to it.
void build_timing_course(World& world, int rows);
// Fills an empty world with the course and a pack; its characters come from the table (none when it is empty).
void build_probe_scene(World& world, const CharacterTable& characters);

}  // namespace ka
