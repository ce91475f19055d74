// Stick arithmetic shared by every joystick source: the unit circle, dead zones, the strongest source.
#pragma once
#include <initializer_list>

#include "engine/core/math.hpp"

namespace ka {

// Longer than 1 is scaled back onto the circle, so a diagonal is no faster than a straight push.
vec2 clamp_to_unit_circle(vec2 v);
// Zero inside the dead zone; beyond it the tilt is rescaled so the zone's edge reads 0 and full tilt 1.
vec2 rescale_past_dead_zone(vec2 v, float dead_zone);
// The longest of the values; the first of equals.
vec2 strongest(std::initializer_list<vec2> values);

}  // namespace ka
