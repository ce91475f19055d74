// The scripts' Instance pointers, for an app that runs a second world beside the first (a replay watched
// from the lobby): while the second world lives, the first one's are put aside, so each world's scripts
// find only their own.
#pragma once

namespace knockabout {

class AudioSoundManager;
class Canvasmanager;
class CanvasGamePlayManager;
class CameraController;
class Gamemanager;
class TargetManager;

struct ScriptInstances {
    AudioSoundManager* sound = nullptr;
    Canvasmanager* menu = nullptr;
    CanvasGamePlayManager* race_canvas = nullptr;
    CameraController* camera = nullptr;
    Gamemanager* race = nullptr;
    TargetManager* target = nullptr;
};

// The pointers as they are, every one of them then cleared.
ScriptInstances take_script_instances();
// Puts them back as they were taken.
void put_script_instances(const ScriptInstances& instances);

}  // namespace knockabout
