#include "game/register.hpp"

#include "game/menu/AudioSoundManager.hpp"
#include "game/obstacles/Bumpermanager.hpp"
#include "game/obstacles/CheckJump.hpp"
#include "game/obstacles/FlippingController.hpp"
#include "game/obstacles/MovePlatform.hpp"
#include "game/obstacles/RotateConstantly.hpp"
#include "game/obstacles/TargetManager.hpp"
#include "game/obstacles/Trampoline.hpp"
#include "game/obstacles/UianimChracter.hpp"
#include "game/obstacles/carriers.hpp"
#include "game/profile/init_loader.hpp"
#include "game/profile/init_services.hpp"
#include "game/bots/AI.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/Gamemanager.hpp"
#include "game/race/PlayerController.hpp"
#include "game/services/PlayerAds.hpp"

namespace knockabout {

void register_game_components(ka::ComponentRegistry& registry) {
    registry.add<init>("init");
    registry.add<Init>("Init");
    registry.add<AudioSoundManager>("AudioSoundManager");
    registry.add<CanvasGamePlayManager>("CanvasGamePlayManager");
    registry.add<Gamemanager>("Gamemanager");
    registry.add<PlayerController>("PlayerController");
    registry.add<CameraController>("CameraController");
    registry.add<AutopilotRoute>("AutopilotRoute");
    registry.add<AI>("AI");
    registry.add<Bumpermanager>("Bumpermanager");
    registry.add<Trampoline>("Trampoline");
    registry.add<FlippingController>("FlippingController");
    registry.add<MovePlatform>("MovePlatform");
    registry.add<ParentManager>("ParentManager");
    registry.add<ChampionBox>("ChampionBox");
    registry.add<SlideBoxManager>("SlideBoxManager");
    registry.add<TargetManager>("TargetManager");
    registry.add<CheckJump>("CheckJump");
    registry.add<RotateConstantly>("RotateConstantly");
    registry.add<UianimChracter>("UianimChracter");
    registry.add<PlayerAds>("PlayerAds");
}

}  // namespace knockabout
