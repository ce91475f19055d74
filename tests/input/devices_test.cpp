// Keyboard and gamepad onto the joystick axes and the jump, from synthesized SDL events.
#include "fixture.hpp"

using namespace ka;
using test::expect_vec2_near;

namespace {
using Devices = test::InputWorld;
constexpr float kDiagonal = 0.70710678f;
}  // namespace

TEST_F(Devices, KeysMapOntoTheStickWithDiagonalsOnTheUnitCircle) {
    struct Case {
        std::vector<SDL_Scancode> held;
        vec2 stick;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_S}, {0, -1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_D}, {1, 0}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, {kDiagonal, kDiagonal}},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, {-kDiagonal, -kDiagonal}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},   // opposite keys cancel
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, {0, 1}},  // both keys of one direction are still one push
        {{SDL_SCANCODE_Q}, {0, 0}},
    };
    for (const auto& c : cases) {
        for (auto k : c.held) key(k, true);
        frame();
        expect_vec2_near(input.joystick(), c.stick);
        for (auto k : c.held) key(k, false);
        frame();
        expect_vec2_near(input.joystick(), {0, 0});
    }
}

TEST_F(Devices, SpaceJumpsOnceAndIsHeldWhileDown) {
    key(SDL_SCANCODE_SPACE, true);
    frame();
    EXPECT_TRUE(input.jump_pressed());
    EXPECT_TRUE(input.jump_held());
    key(SDL_SCANCODE_SPACE, true, /*repeat=*/true);  // the keyboard's auto-repeat is not a new press
    frame();
    EXPECT_FALSE(input.jump_pressed());
    EXPECT_TRUE(input.jump_held());
    key(SDL_SCANCODE_SPACE, false);
    frame();
    EXPECT_FALSE(input.jump_held());

    // pressed and released between two frames: the frame still sees the press
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_SPACE, false);
    frame();
    EXPECT_TRUE(input.jump_pressed());
    EXPECT_FALSE(input.jump_held());
}

TEST_F(Devices, LosingTheWindowFocusLetsGoOfTheKeys) {
    key(SDL_SCANCODE_D, true);
    frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
    frame();
    expect_vec2_near(input.joystick(), {0, 0});
}

TEST_F(Devices, TheLeftStickHasADeadZoneAndUpIsPositive) {
    struct Case {
        Sint16 x, y;
        vec2 stick;
    };
    const Case cases[] = {
        {32767, 0, {1, 0}},
        {-32768, 0, {-1, 0}},
        {0, -32768, {0, 1}},    // SDL's y grows downward
        {3277, 0, {0, 0}},      // 0.1 tilt: inside the 0.2 dead zone
        {19660, 0, {0.5f, 0}},  // 0.6 tilt: (0.6 − 0.2) / 0.8
        {32767, 32767, {kDiagonal, -kDiagonal}},  // the square's corner comes back onto the circle
    };
    for (const auto& c : cases) {
        pad_axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad_axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        frame();
        expect_vec2_near(input.joystick(), c.stick);
    }
}

TEST_F(Devices, OnlyTheFirstGamepadCountsAndItsSouthButtonJumps) {
    pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767, /*pad=*/7);
    pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768, /*pad=*/8);
    pad_button(SDL_CONTROLLER_BUTTON_A, true, /*pad=*/8);
    frame();
    expect_vec2_near(input.joystick(), {1, 0});
    EXPECT_FALSE(input.jump_pressed());

    pad_button(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_FALSE(input.jump_pressed());
    pad_button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.jump_pressed());
    frame();
    EXPECT_FALSE(input.jump_pressed());
    EXPECT_TRUE(input.jump_held());

    // unplugging it lets go of its stick and button
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 7;
    send(e);
    frame();
    expect_vec2_near(input.joystick(), {0, 0});
    EXPECT_FALSE(input.jump_held());
}

TEST_F(Devices, TheStrongestSourceWinsAndTheAutopilotMayOverrideIt) {
    pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 19660);  // 0.5 right
    input.set_joystick(0, -0.3f);
    frame();
    expect_vec2_near(input.joystick(), {0.5f, 0});
    key(SDL_SCANCODE_W, true);
    frame();
    expect_vec2_near(input.joystick(), {0, 1});

    int asked = 0;
    input.set_autopilot([&]() -> std::optional<vec2> {
        ++asked;
        if (asked == 1) return vec2(3, 4);  // kept on the unit circle
        return std::nullopt;                // lets the devices steer
    });
    frame();
    expect_vec2_near(input.joystick(), {0.6f, 0.8f});
    frame();
    expect_vec2_near(input.joystick(), {0, 1});
    input.set_autopilot({});
    frame();
    EXPECT_EQ(asked, 2);
}
