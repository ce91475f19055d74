#include "game/register.hpp"

#include "game/menu/AudioSoundManager.hpp"
#include "game/profile/init_loader.hpp"
#include "game/profile/init_services.hpp"
#include "game/race/CanvasGamePlayManager.hpp"

namespace knockabout {

void register_game_components(ka::ComponentRegistry& registry) {
    registry.add<init>("init");
    registry.add<Init>("Init");
    registry.add<AudioSoundManager>("AudioSoundManager");
    registry.add<CanvasGamePlayManager>("CanvasGamePlayManager");
}

}  // namespace knockabout
