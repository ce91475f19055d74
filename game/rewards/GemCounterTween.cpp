// The gem counter tween.
#include "game/rewards/GemCounterTween.hpp"

#include <string>

#include "engine/tween/tween_system.hpp"

namespace knockabout {

// Hands the counter to the world's tween system, which brings its text to the gem total over
// kGemCounterSeconds.
void tween_gem_counter(ka::World& world, ka::Text& counter, int gems) {
    counter.rich_text = true;
    world.require<ka::TweenSystem>().text(counter, std::to_string(gems), kGemCounterSeconds);
}

}  // namespace knockabout
