// The two countdowns that gate free rewards: the online gift (counts only time in the game) and the
// free spin (also counts time the game was closed, from a clock stamp). The menu, race and lobby
// scripts each keep working copies and use these four operations on them.
#pragma once
#include "engine/platform/clock.hpp"
#include "game/profile/profile.hpp"

namespace knockabout::countdowns {

// timeToDisplay = TimeGiftOnLine, timeToSpin = TimeSpinOnLine.
void load(const Profile& p, float& timeToDisplay, float& timeToSpin);
// One frame of t game seconds: a copy at or below 0 raises its ready flag (every frame), otherwise counts down.
void tick(Profile& p, float& timeToDisplay, float& timeToSpin, float t);
void save(Profile& p, float timeToDisplay, float timeToSpin);
// The local date and time into the six stamp keys, reading the clock once per key.
void stamp(Profile& p, const ka::Clock& clock);
// At start-up: takes the time since the stamp off a running free-spin countdown.
void restore_free_spin(Profile& p, const ka::Clock& clock);

}  // namespace knockabout::countdowns
