// Who counts as a runner on a course: the player ("Player") and the bots ("Human").
#pragma once
#include "engine/core/object.hpp"

namespace knockabout {

inline bool is_runner(const ka::Object& o) { return o.compare_tag("Player") || o.compare_tag("Human"); }

}  // namespace knockabout
