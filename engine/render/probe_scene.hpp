// The course the renderer times at first launch: a stretch of floor tiles, rails and hazards with a
// pack of racers under a shadow-casting sun, seen from behind the pack as the race camera sees it, so
// its cost per pixel is a race frame's.
#pragma once
#include "engine/core/world.hpp"

namespace ka {

class CharacterTable;

// Fills an empty world; its characters come from the table (none when it is empty).
void build_probe_scene(World& world, const CharacterTable& characters);

}  // namespace ka
