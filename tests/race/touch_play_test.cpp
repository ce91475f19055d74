// Playing the race screen with a mouse, through the same events a window delivers: a press on the drawn
// joystick steers the player and leaves the camera alone, a press on JUMP jumps, a drag elsewhere turns
// the camera, and a press on the pause button pauses without turning it. Scripted touches steer alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
class TouchPlay : public GameFixture {
protected:
    void SetUp() override {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::MapChange, 2);
        launch(kNoon, ka::DependencyStatus::Available, "2");
        // The flight, the pause before the gate and the gate's three seconds.
        game->run_seconds(8, kFrame);
        ASSERT_TRUE(player()->BoxStart) << "the race has not started";
    }
    PlayerController* player() { return game->world().find_with_tag("Player")->get<PlayerController>(); }
    // The middle of an interface object in window coordinates (top-left origin; the headless window is
    // the screen).
    ka::vec2 window_point(const char* path) {
        auto& ui = *game->world().system<ka::UiSystem>();
        const auto rect = ui.screen_rect(*game->world().find(path));
        EXPECT_TRUE(rect) << path;
        const ka::vec2 c = rect ? rect->center() : ka::vec2(0);
        return {c.x, game->world().require<ka::Screen>().height - c.y};
    }
    void mouse(Uint32 type, ka::vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        game->world().require<ka::InputSystem>().handle_event(e);
    }
    ka::vec3 rig_euler() { return CameraController::Instance->transform().euler(); }
};
}  // namespace

TEST_F(TouchPlay, TheJoystickSteersWithoutTurningTheCameraAndJumpJumps) {
    const ka::vec3 start = player()->transform().position();
    const ka::vec3 view = rig_euler();
    const ka::vec2 stick = window_point("RaceCanvas/Joystick");
    mouse(SDL_MOUSEBUTTONDOWN, stick);
    frames(2);
    mouse(SDL_MOUSEMOTION, stick - ka::vec2(0, 100));  // dragged up the screen: forward
    frames(180);
    const ka::vec3 moved = player()->transform().position() - start;
    EXPECT_GT(glm::length(ka::vec2(moved.x, moved.z)), 3.f) << "the joystick did not move the player";
    EXPECT_EQ(CameraController::Instance->xAngle, 0.f);
    EXPECT_EQ(CameraController::Instance->yAngle, 0.f);
    EXPECT_NEAR(glm::distance(rig_euler(), view), 0.f, 1e-3f) << "a thumb on the joystick turned the view";
    mouse(SDL_MOUSEBUTTONUP, stick - ka::vec2(0, 100));
    frames(30);

    const ka::vec2 jump = window_point("RaceCanvas/Jump");
    mouse(SDL_MOUSEBUTTONDOWN, jump);
    frames(2);
    EXPECT_TRUE(player()->Jump) << "JUMP did not jump";
    mouse(SDL_MOUSEMOTION, jump - ka::vec2(300, 0));
    frames(2);
    EXPECT_EQ(CameraController::Instance->xAngle, 0.f) << "a drag that began on JUMP turned the view";
    mouse(SDL_MOUSEBUTTONUP, jump - ka::vec2(300, 0));
    frames(2);
}

TEST_F(TouchPlay, ScriptedTouchesOnTheJoystickSteerAsTheMouseDoes) {
    const ka::vec3 start = player()->transform().position();
    auto& ui = *game->world().system<ka::UiSystem>();
    const ka::vec2 c = ui.screen_rect(*game->world().find("RaceCanvas/Joystick"))->center();
    auto text = [](float v) { return std::to_string(v); };
    game->world().require<ka::InputSystem>().play_script(ka::InputScript::parse(
        "0 touch_begin 0 " + text(c.x) + " " + text(c.y) + "\n0.1 touch_move 0 " + text(c.x) + " " +
            text(c.y + 100) + "\n3 touch_end 0\n",
        "stick.txt"));
    frames(200);
    const ka::vec3 moved = player()->transform().position() - start;
    EXPECT_GT(glm::length(ka::vec2(moved.x, moved.z)), 3.f);
    EXPECT_EQ(CameraController::Instance->xAngle, 0.f);
}

TEST_F(TouchPlay, ADragElsewhereTurnsTheCameraAndAButtonPressDoesNot) {
    const ka::vec2 middle{960, 540};
    mouse(SDL_MOUSEBUTTONDOWN, middle);
    frames(1);
    mouse(SDL_MOUSEMOTION, middle + ka::vec2(480, 0));  // a quarter of the width: 45 degrees
    frames(1);
    EXPECT_NEAR(CameraController::Instance->xAngle, 45.f, 1e-3f);
    mouse(SDL_MOUSEBUTTONUP, middle + ka::vec2(480, 0));
    frames(1);

    const ka::vec2 pause = window_point("RaceCanvas/Pause");
    mouse(SDL_MOUSEBUTTONDOWN, pause);
    frames(1);
    mouse(SDL_MOUSEMOTION, pause - ka::vec2(20, 0));
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, pause - ka::vec2(20, 0));
    frames(1);
    EXPECT_NEAR(CameraController::Instance->xAngle, 45.f, 1e-3f) << "the pause button turned the view";
    EXPECT_TRUE(game->world().find("RaceCanvas/PausePanel")->active_self());
    EXPECT_EQ(game->world().time().scale, 0.f);
}
