/*
 * Ties the game's component classes to the strings they are registered under, in one function that
 * makes one add call per class. The caller owns the registry and passes it in; nothing is created
 * or started here, and no state is kept between calls. Each string repeats its class's identifier
 * letter for letter, capitals and underscores included. The includes are there because each add
 * call names its class as a template argument, so a new component needs both its header above and
 * a line in the list.
 */
#include "game/register.hpp"

#include "game/accessibility/ColourSafeCue.hpp"
#include "game/accessibility/RaceControlsLayout.hpp"
#include "game/menu/AccessibilityManager.hpp"
#include "game/menu/AudioMenu.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/ButtonPress.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/menu/ClaimBadge.hpp"
#include "game/menu/MapPicture.hpp"
#include "game/menu/MapSelectManager.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/RateManager.hpp"
#include "game/menu/SettingManager.hpp"
#include "game/menu/GraphicsManager.hpp"
#include "game/menu/ShowcaseTrail.hpp"
#include "game/obstacles/BoomManager.hpp"
#include "game/obstacles/Bumpermanager.hpp"
#include "game/obstacles/CanonManager.hpp"
#include "game/obstacles/Canon_1Manager.hpp"
#include "game/obstacles/CheckJump.hpp"
#include "game/obstacles/FlippingController.hpp"
#include "game/obstacles/HaxagonManager.hpp"
#include "game/obstacles/MovePlatform.hpp"
#include "game/obstacles/RotateConstantly.hpp"
#include "game/obstacles/TargetManager.hpp"
#include "game/obstacles/Trampoline.hpp"
#include "game/obstacles/UianimChracter.hpp"
#include "game/obstacles/carriers.hpp"
#include "game/profile/init_loader.hpp"
#include "game/profile/init_services.hpp"
#include "game/bots/AI.hpp"
#include "game/lobby/FloadingManager.hpp"
#include "game/rewards/DailyRewardManager.hpp"
#include "game/rewards/GiftOnlineManager.hpp"
#include "game/rewards/ShopManagers.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/Gamemanager.hpp"
#include "game/race/PlayerController.hpp"
#include "game/race/Spectator.hpp"
#include "game/race/StartCountdown.hpp"
#include "game/rewards/QuestManager.hpp"
#include "game/rewards/SpinManager.hpp"
#include "game/rewards/WearManager.hpp"
#include "game/services/PlayerAds.hpp"
#include "game/replay/ReplayPickArea.hpp"
#include "game/replay/ReplayViewer.hpp"
#include "game/replay/WatchReplayButton.hpp"

namespace knockabout {

// The compiler checks the class in angle brackets but not the string beside it: a misspelt class
// fails to build, while a misspelt string builds and registers the component under the wrong name.
// When a class is renamed, change both halves of its line together, and keep unusual spellings as
// they are unless whatever refers to the string changes too.
void register_game_components(ka::ComponentRegistry& registry) {
    // This entry and the next are two different classes whose names differ only in the case of the
    // first letter. They are not duplicates, and a lookup that ignored case could not tell them
    // apart.
    registry.add<init>("init");
    registry.add<Init>("Init");
    registry.add<AudioSoundManager>("AudioSoundManager");
    registry.add<Canvasmanager>("Canvasmanager");
    registry.add<MapSelectManager>("MapSelectManager");
    registry.add<MapPicture>("MapPicture");
    registry.add<MenuManager>("MenuManager");
    registry.add<AudioMenu>("AudioMenu");
    registry.add<SettingManager>("SettingManager");
    registry.add<GraphicsManager>("GraphicsManager");
    registry.add<RateManager>("RateManager");
    registry.add<ButtonPress>("ButtonPress");
    registry.add<ShowcaseTrail>("ShowcaseTrail");
    registry.add<ClaimBadge>("ClaimBadge");
    registry.add<CanvasGamePlayManager>("CanvasGamePlayManager");
    registry.add<Gamemanager>("Gamemanager");
    // The class returns this same string from type_name(), as StartCountdown and Spectator do for
    // theirs, so a rename has to reach that method as well.
    registry.add<PlayerController>("PlayerController");
    registry.add<CameraController>("CameraController");
    registry.add<StartCountdown>("StartCountdown");
    registry.add<AutopilotRoute>("AutopilotRoute");
    registry.add<Spectator>("Spectator");
    // Spectator finds the bots by this class, not by the string, so its ranking depends on racers
    // carrying this very component.
    registry.add<AI>("AI");
    registry.add<Bumpermanager>("Bumpermanager");
    registry.add<Trampoline>("Trampoline");
    registry.add<FlippingController>("FlippingController");
    registry.add<HaxagonManager>("HaxagonManager");
    registry.add<MovePlatform>("MovePlatform");
    // This class, ChampionBox and SlideBoxManager have no header named after them in the list
    // above; they come in through a header with another name, so do not drop an include just
    // because its name is not registered here.
    registry.add<ParentManager>("ParentManager");
    registry.add<ChampionBox>("ChampionBox");
    registry.add<SlideBoxManager>("SlideBoxManager");
    registry.add<TargetManager>("TargetManager");
    registry.add<CheckJump>("CheckJump");
    registry.add<RotateConstantly>("RotateConstantly");
    registry.add<UianimChracter>("UianimChracter");
    registry.add<CanonManager>("CanonManager");
    registry.add<Canon_1Manager>("Canon_1Manager");
    registry.add<BoomManager>("BoomManager");
    registry.add<PlayerAds>("PlayerAds");
    registry.add<FloadingManager>("FloadingManager");
    registry.add<DailyRewardManager>("DailyRewardManager");
    registry.add<GiftOnlineManager>("GiftOnlineManager");
    registry.add<ShopManagers>("ShopManagers");
    registry.add<QuestManager>("QuestManager");
    registry.add<SpinManager>("SpinManager");
    registry.add<WearManager>("WearManager");
    registry.add<ReplayViewer>("ReplayViewer");
    registry.add<ReplayPickArea>("ReplayPickArea");
    registry.add<WatchReplayButton>("WatchReplayButton");
    registry.add<AccessibilityManager>("AccessibilityManager");
    registry.add<RaceControlsLayout>("RaceControlsLayout");
    registry.add<ColourSafeCue>("ColourSafeCue");
}

}  // namespace knockabout
