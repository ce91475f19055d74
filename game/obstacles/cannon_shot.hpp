// What both cannon kinds do to fire: a copy of the bomb template at the muzzle, turned as the cannon is.
#pragma once
#include "engine/core/binding.hpp"
#include "engine/core/object.hpp"

namespace knockabout {

// The new bomb, or nullptr (with a log line) when the template cannot be built.
ka::Object* fire_bomb(const ka::Object& cannon, const ka::PrefabRef& bomb, const ka::Object* muzzle);

}  // namespace knockabout
