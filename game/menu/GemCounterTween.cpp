// The gem counter tween.
#include "game/menu/GemCounterTween.hpp"

#include <string>

#include "engine/tween/tween_system.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// Rolls gem counters towards a number through the tween system; roll_gem_counters takes that
// number from the profile, so the payment must be saved before it is called.
void tween_gem_counter(ka::World& world, ka::Text& counter, int gems) {
    counter.rich_text = true;
    world.require<ka::TweenSystem>().text(counter, std::to_string(gems), kGemCounterSeconds);
}

void roll_gem_counters(ka::World& world, ka::Text& panel_counter) {
    const int gems = Profile::of(world).get(keys::Gem);
    tween_gem_counter(world, panel_counter, gems);
    // The menu may be absent, and its counter may be the very one passed in, which must not get
    // two tweens at once.
    if (Canvasmanager* menu = Canvasmanager::Instance; menu && menu->Gem && menu->Gem != &panel_counter)
        tween_gem_counter(world, *menu->Gem, gems);
}

}  // namespace knockabout
