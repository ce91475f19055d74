// The bounce of a bumper or trampoline when a runner touches it: out to a peak scale and back, 0.2 s each.
#pragma once
#include "engine/core/object.hpp"

namespace knockabout {

void scale_pulse(ka::Object& piece, float peak, float rest);

}  // namespace knockabout
