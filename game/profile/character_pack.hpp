// The character pack's indexes, read from content/data/character_pack.json: the start-up seeding and
// the gem shop both take them from there.
#pragma once
#include <vector>

#include "engine/scene/content.hpp"

namespace knockabout {

// An unreadable file gives an empty pack and a log line.
std::vector<int> character_pack(ka::Content& content);

}  // namespace knockabout
