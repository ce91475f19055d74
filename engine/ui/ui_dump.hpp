// What the screen shows, as lines a script can read: every active text and button, in hierarchy order.
//
//   text RaceCanvas/TxtCountFinish 0|16
//   button RaceCanvas/Pause on _pause Show
//
// A button line says whether it takes taps (on|off) and the operations its click is wired to. Line
// breaks inside a text are written as \n so that each element stays on one line.
#pragma once
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace ka {

std::vector<std::string> ui_dump_lines(const World& world);

}  // namespace ka
