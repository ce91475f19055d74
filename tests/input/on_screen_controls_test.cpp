// The on-screen joystick and jump button: capture by the touch that begins on them, dead zone, clamping.
#include "engine/core/log.hpp"
#include "engine/input/jump_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "fixture.hpp"

using namespace ka;
using test::expect_vec2_near;

namespace {
// A base 200 px wide in the bottom-left corner, centred on (100, 100); full tilt 100 px out.
struct Controls : test::InputWorld {
    Object& hud = world.create("hud");
    OnScreenJoystick& stick = hud.add<OnScreenJoystick>();
    JumpButton& jump = hud.add<JumpButton>();
    void SetUp() override {
        stick.area = {{0, 0}, {200, 200}};
        stick.handle_range = 100;
        stick.dead_zone = 0.1f;
        jump.area = {{600, 0}, {200, 200}};
        world.bring_to_life(hud);
    }
};
constexpr float kDiagonal = 0.70710678f;
}  // namespace

TEST_F(Controls, AxesAreTheOffsetOverTheRangeWithADeadZoneAndTheUnitCircle) {
    struct Case {
        vec2 finger;
        vec2 axes;
        vec2 handle;
    };
    const Case cases[] = {
        {{150, 100}, {0.5f, 0}, {50, 0}},
        {{100, 40}, {0, -0.6f}, {0, -60}},
        {{109, 100}, {0, 0}, {9, 0}},                        // 0.09: inside the dead zone
        {{110, 100}, {0.1f, 0}, {10, 0}},                    // on its edge counts
        {{400, 100}, {1, 0}, {100, 0}},                      // dragged past the base: full tilt
        {{200, 200}, {kDiagonal, kDiagonal}, {70.7107f, 70.7107f}},  // the corner, back onto the circle
    };
    input.touch_begin(0, {100, 100});
    frame();
    for (const auto& c : cases) {
        input.touch_move(0, c.finger);
        frame();
        expect_vec2_near(stick.touch_axes(), c.axes);
        expect_vec2_near(stick.handle_offset(), c.handle, 1e-3f);
        expect_vec2_near(input.joystick(), c.axes);
    }
    input.touch_end(0);
    frame();
    expect_vec2_near(input.joystick(), {0, 0});
    expect_vec2_near(stick.handle_offset(), {0, 0});
}

TEST_F(Controls, TheFirstTouchOnTheBaseCapturesItUntilItLifts) {
    input.touch_begin(0, {500, 300});  // begins elsewhere
    frame();
    input.touch_move(0, {150, 100});   // and slides onto the base: no capture
    input.touch_begin(1, {100, 150});  // begins on the base: captures
    frame();
    EXPECT_EQ(stick.captured_touch(), 1);
    expect_vec2_near(input.joystick(), {0, 0.5f});

    input.touch_begin(2, {50, 100});  // a second touch on the base changes nothing
    input.touch_move(1, {100, 50});   // the captured one may leave the base and keep steering
    frame();
    EXPECT_EQ(stick.captured_touch(), 1);
    expect_vec2_near(input.joystick(), {0, -0.5f});
    EXPECT_EQ(input.touch_count(), 3);  // every touch is still a touch for scripts (the camera's orbit)

    input.touch_end(1);
    frame();  // released in the frame it ends; touch 2 began earlier, so it does not take over
    EXPECT_FALSE(stick.captured_touch());
    expect_vec2_near(input.joystick(), {0, 0});
}

TEST_F(Controls, TheControlsStickCombinesWithTheKeyboard) {
    input.touch_begin(0, {150, 100});
    key(SDL_SCANCODE_W, true);
    frame();
    // the keyboard's full push outweighs the half tilt; the component reports the combination
    EXPECT_FLOAT_EQ(stick.horizontal(), 0);
    EXPECT_FLOAT_EQ(stick.vertical(), 1);
    key(SDL_SCANCODE_W, false);
    frame();
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.5f);
}

TEST_F(Controls, ADisabledJoystickLetsGo) {
    input.touch_begin(0, {150, 100});
    frame();
    hud.set_active(false);
    frame();
    expect_vec2_near(input.joystick(), {0, 0});
    EXPECT_FALSE(stick.captured_touch());
}

TEST_F(Controls, TheJumpButtonPressesOnATouchThatBeginsOnIt) {
    input.touch_begin(0, {700, 100});
    frame();
    EXPECT_TRUE(input.jump_pressed());
    EXPECT_TRUE(jump.pressed());
    frame();
    EXPECT_FALSE(input.jump_pressed());
    EXPECT_TRUE(input.jump_held());
    input.touch_end(0);
    frame();
    EXPECT_FALSE(input.jump_held());

    input.touch_begin(1, {500, 100});  // begins beside it and slides on: no jump
    frame();
    input.touch_move(1, {700, 100});
    frame();
    EXPECT_FALSE(input.jump_pressed());
    EXPECT_FALSE(input.jump_held());
}

TEST_F(Controls, AZeroRangeIsReportedOnceAndGivesNoTilt) {
    LogCapture log;
    stick.handle_range = 0;
    input.touch_begin(0, {150, 100});
    frame();
    input.touch_move(0, {160, 100});
    frame();
    EXPECT_EQ(log.errors(), 1);
    expect_vec2_near(input.joystick(), {0, 0});
}

TEST(ControlsWithoutInput, AControlWithNoInputSystemSaysSoAndStaysStill) {
    LogCapture log;
    World world;
    Object& hud = world.create("hud");
    auto& stick = hud.add<OnScreenJoystick>();
    world.bring_to_life(hud);
    world.step(test::kFrame);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(stick.horizontal(), 0);
}
