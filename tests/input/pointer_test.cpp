// Mouse and fingers as touches, in pixels from the bottom-left corner.
#include "engine/core/log.hpp"
#include "fixture.hpp"

using namespace ka;

namespace {
using Pointer = test::InputWorld;
}

TEST_F(Pointer, TheMouseIsTouchZeroWhileAButtonIsHeld) {
    mouse_motion(50, 50);  // no button: not a touch
    frame();
    EXPECT_EQ(input.touch_count(), 0);

    mouse_button(true, 100, 50);
    frame();
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).id, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, vec2(100, 550));  // 600 − 50: bottom-left origin

    mouse_motion(130, 10);  // up the window is up the screen
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).delta, vec2(30, 40));

    mouse_button(true, 130, 10, SDL_BUTTON_RIGHT);  // a second button adds nothing
    mouse_button(false, 130, 10, SDL_BUTTON_LEFT);  // and keeps the touch down when the first lifts
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    mouse_button(false, 140, 10, SDL_BUTTON_RIGHT);
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, vec2(140, 590));
    frame();
    EXPECT_EQ(input.touch_count(), 0);
}

TEST_F(Pointer, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    mouse_button(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(input.touch_count(), 0);
}

TEST_F(Pointer, FingersTakeTheLowestFreeIdsAndConvertFromWindowFractions) {
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touch(0).id, 0);
    EXPECT_EQ(input.touch(0).position, vec2(200, 450));
    EXPECT_EQ(input.touch(1).id, 1);

    finger(SDL_FINGERUP, 1001, 0.25f, 0.25f);
    finger(SDL_FINGERMOTION, 1002, 0.5f, 0.25f);
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(1).delta, vec2(0, 150));

    finger(SDL_FINGERDOWN, 1003, 0.9f, 0.9f);  // the freed id 0 comes back
    frame();
    ASSERT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.touch(1).id, 0);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST_F(Pointer, DirectTouchesAndTheirMisuse) {
    LogCapture log;
    input.touch_begin(4, {10, 20});
    input.touch_move(5, {0, 0});  // never began
    input.touch_begin(4, {0, 0});  // already down
    EXPECT_EQ(log.errors(), 2);
    frame();
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).position, vec2(10, 20));
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);  // out of range: logged, an ended touch
    EXPECT_EQ(log.errors(), 3);
}
