// Restarting the online gift's countdown after it was taken: the saved countdown, the ready flag and the
// running copy of whichever scene is open, so that no scene saves its old copy over the new one.
#pragma once
#include "engine/core/world.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

inline constexpr float kGiftSeconds = 900;

void restart_gift_countdown(ka::World& world, Profile& p);

}  // namespace knockabout
