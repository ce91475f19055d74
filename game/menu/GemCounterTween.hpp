// The gem counter tween of the menu's panels: after a payment the counter rolls to the new balance,
// the new digits replacing the old ones from left to right over one second.
#pragma once
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

inline constexpr float kGemCounterSeconds = 1;

void tween_gem_counter(ka::World& world, ka::Text& counter, int gems);
// After a payment: a panel's counter and the menu's own (under the panel) roll to the profile's balance.
void roll_gem_counters(ka::World& world, ka::Text& panel_counter);

}  // namespace knockabout
