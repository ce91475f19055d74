// Putting the scripts' Instance pointers aside and back.
#include "game/replay/script_instances.hpp"

#include "game/menu/AudioSoundManager.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "game/obstacles/TargetManager.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/Gamemanager.hpp"

namespace knockabout {

// Swaps the Instance pointers of the scripts as one set. They are copied before
// put_script_instances() is called with a default set, whose null members do the clearing; passing
// the returned set back later restores them.
ScriptInstances take_script_instances() {
    ScriptInstances taken{AudioSoundManager::Instance, Canvasmanager::Instance, CanvasGamePlayManager::Instance,
                          CameraController::Instance,  Gamemanager::Instance,   TargetManager::Instance};
    put_script_instances({});
    return taken;
}

// Overwrites each pointer without looking at its present value, and neither owns nor frees what it
// points to.
void put_script_instances(const ScriptInstances& instances) {
    AudioSoundManager::Instance = instances.sound;
    Canvasmanager::Instance = instances.menu;
    CanvasGamePlayManager::Instance = instances.race_canvas;
    CameraController::Instance = instances.camera;
    Gamemanager::Instance = instances.race;
    TargetManager::Instance = instances.target;
}

}  // namespace knockabout
