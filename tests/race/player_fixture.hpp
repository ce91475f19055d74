// A small course for the player controller: a ground slab with a ledge, the start volume, a hammer, two
// slide floors, the finish and a champion volume, all built from a scene document on real physics.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/input/input_system.hpp"
#include "engine/physics/body.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"
#include "support/game_fixture.hpp"

namespace knockabout::test {

// Parses a scene from an inline JSON string into a launched game, so that tests drive the
// controller through its body, triggers and input. SetUp has to run first, as it fills the
// pointers the helpers use; a test then usually calls start_race, steers with stick and drops
// further objects in with add. The slab's top lies at y = 0 with its edges 10 m from the centre,
// and the player starts 2 cm above it, already inside the start trigger.
inline const char* kPlayerCourse = R"({ "objects": [
  { "prefab": "AudioSoundManager" },
  { "name": "Ground", "tag": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
  { "name": "Start", "tag": "Start", "position": [0, 1, -6],
    "components": [ { "type": "BoxCollider", "size": [4, 2, 4], "is_trigger": true } ] },
  { "name": "Cam" },
  { "name": "Referee", "components": [ { "type": "CanvasGamePlayManager",
      "popupFinish": "Referee/Finish", "popupEndGame": "Referee/EndGame", "popupeliminated": "Referee/Out" } ],
    "children": [ { "name": "Finish", "active": false }, { "name": "EndGame", "active": false },
                  { "name": "Out", "active": false } ] },
  { "name": "Player", "tag": "Player", "position": [0, 0.02, -6],
    "components": [
      { "type": "Body", "mass": 1, "friction": 0, "freeze_rotation_x": true, "freeze_rotation_y": true,
        "freeze_rotation_z": true },
      { "type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0] },
      { "type": "PlayerController", "Rig": "Player", "cam": "Cam" } ],
    "children": [ { "name": "Models", "children": [ { "name": "Model_0", "active": false } ] } ] }
] })";

class PlayerCourse : public GameFixture {
protected:
    // Borrowed from the launched game's world; null until SetUp has filled them.
    PlayerController* player = nullptr;
    ka::Body* body = nullptr;
    ka::InputSystem* input = nullptr;

    void SetUp() override {
        // The profile is written before launch so that the game starts with these values.
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::MapChange, 3);
        launch(kNoon, ka::DependencyStatus::Available, "");
        const auto doc = nlohmann::json::parse(kPlayerCourse);
        const auto report = game->builder().build_scene(doc, "player-course");
        ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
        player = game->world().find("Player")->get<PlayerController>();
        // Rig refers to the player object itself in the scene, so tests read the very body the
        // controller uses.
        body = player->Rig;
        input = &game->world().require<ka::InputSystem>();
    }
    // Takes the JSON text of one object, wraps it in a scene document and returns the root built
    // from it.
    ka::Object& add(const std::string& json) {
        const auto report = game->builder().build_scene(nlohmann::json::parse(R"({ "objects": [ )" + json + " ] }"), "extra");
        EXPECT_TRUE(report.ok()) << testing::PrintToString(report.errors);
        return *report.roots.front();
    }
    // Lets the player settle on its spot and enter the start volume.
    void start_race() {
        frames(30);
        ASSERT_TRUE(player->BoxStart);
        ASSERT_TRUE(player->Ground);
    }
    void stick(float x, float y) { input->set_joystick(x, y); }
    // Drops the vertical part, so a fall or a jump does not count as running.
    ka::vec3 horizontal_velocity() const {
        const ka::vec3 v = body->velocity();
        return {v.x, 0, v.z};
    }
};

}  // namespace knockabout::test
