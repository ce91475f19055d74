// Rating.
#include "game/menu/RateManager.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/links.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

void RateManager::rate5star() {
    // Written before the link opens: whatever the store does, the prompt does not come back.
    Profile p = Profile::of(world());
    p.set(keys::TotalWinRate, 1);
    p.set(keys::Rate5Star, 1);
    world().time().scale = 1;
    ka::open_link("market://details?id=" + ka::app_identifier());
}

void RateManager::Close() { object().set_active(false); }

}  // namespace knockabout
