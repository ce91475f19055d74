// Firing a bomb from a cannon's muzzle.
#include "game/obstacles/cannon_shot.hpp"

#include <stdexcept>

#include "engine/core/world.hpp"
#include "engine/scene/builder.hpp"

namespace knockabout {

// Takes the position from the muzzle but the rotation from the cannon, since a bomb launches along
// its own forward axis. A missing muzzle throws before anything is built.
ka::Object* fire_bomb(const ka::Object& cannon, const ka::PrefabRef& bomb, const ka::Object* muzzle) {
    if (!muzzle) throw std::logic_error(cannon.path() + ": a cannon needs its muzzle Pos");
    return cannon.world().require<ka::SceneBuilder>().instantiate(bomb, muzzle->transform.position(),
                                                                   cannon.transform.rotation());
}

}  // namespace knockabout
