// A small course for one bot: a baked floor, the referee, the target area, a landing point and a bot
// with its body, capsule, agent and animator, built from a scene document on real physics and navigation.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "game/bots/AI.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "support/game_fixture.hpp"

namespace knockabout::test {

inline const char* kBotCourse = R"({ "objects": [
  { "name": "NavMesh", "components": [ { "type": "NavMeshSettings" } ] },
  { "name": "Floor", "tag": "Ground", "position": [0, -0.5, 10],
    "components": [ { "type": "BoxCollider", "size": [20, 1, 40], "walkable": true } ] },
  { "name": "Referee", "components": [ { "type": "CanvasGamePlayManager" } ] },
  { "name": "Target", "position": [20, 0, 25], "components": [ { "type": "TargetManager" } ] },
  { "name": "Landing", "position": [0, 0, 8] },
  { "name": "Bot", "tag": "Human", "position": [0, 0.02, 0],
    "components": [
      { "type": "Body", "mass": 1, "friction": 0, "freeze_rotation_x": true, "freeze_rotation_y": true,
        "freeze_rotation_z": true },
      { "type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0] },
      { "type": "NavAgent", "speed": 4 },
      { "type": "AI", "Rig": "Bot", "Character": "Bot/Character" } ],
    "children": [ { "name": "Character", "components": [ { "type": "Animator" } ] } ] }
] })";

class BotCourse : public GameFixture {
protected:
    AI* bot = nullptr;
    ka::Body* body = nullptr;

    void SetUp() override {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::MapChange, 3);
        launch(kNoon, ka::DependencyStatus::Available, "");
        const auto report = game->builder().build_scene(nlohmann::json::parse(kBotCourse), "bot-course");
        ASSERT_TRUE(report.ok()) << testing::PrintToString(report.errors);
        bot = game->world().find("Bot")->get<AI>();
        body = bot->Rig;
        frames(2);
    }
    // A piece of course: a trigger volume or a solid collider with the given tag, optionally pointing
    // at the landing point.
    ka::Object& piece(const std::string& name, const std::string& tag, bool trigger, ka::vec3 at = {0, 1, 0},
                      bool with_landing = false) {
        nlohmann::json o = {{"name", name}, {"tag", tag}, {"position", {at.x, at.y, at.z}},
                            {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}, {"is_trigger", trigger}}}}};
        if (with_landing) o["components"].push_back({{"type", "CheckJump"}, {"TargetOject", "Landing"}});
        const auto report = game->builder().build_scene({{"objects", {o}}}, "piece");
        EXPECT_TRUE(report.ok()) << testing::PrintToString(report.errors);
        return *report.roots.front();
    }
    void enter(ka::Object& volume) { bot->on_trigger_enter(*volume.get<ka::Collider>()); }
    void stay(ka::Object& volume) { bot->on_trigger_stay(*volume.get<ka::Collider>()); }
    void leave(ka::Object& volume) { bot->on_trigger_exit(*volume.get<ka::Collider>()); }
    static ka::Contact touching(ka::Object& o) {
        ka::Contact c;
        c.other = &o;
        return c;
    }
    // The race has begun and the bot runs on the floor.
    void start_race() {
        bot->BoxStart = true;
        frames(10);
        ASSERT_FALSE(bot->ai->is_stopped());
    }
    ka::vec3 horizontal_velocity() const {
        const ka::vec3 v = body->velocity();
        return {v.x, 0, v.z};
    }
};

}  // namespace knockabout::test
