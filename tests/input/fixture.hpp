// A headless world with the input system on an 800 x 600 screen, and synthesized SDL events.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"

namespace ka::test {

// Turns plain calls into zeroed SDL events and passes them straight to the input system, so tests
// drive keys, pads, mouse and fingers without a window or SDL's event queue. A test sends its
// events, calls frame() to step the world by this 0.1 s, and then reads the input's state for that
// frame. World, screen and input are members, so each test starts with fresh ones.
inline constexpr float kFrame = 0.1f;

struct InputWorld : testing::Test {
    World world;
    Screen screen{800, 600};
    // Needs the world above to be constructed already; the Screen service is registered later, in
    // the constructor body.
    InputSystem& input = install_input(world);

    InputWorld() { world.set_service<Screen>(&screen); }
    void frame() { world.step(kFrame); }
    void send(const SDL_Event& e) { input.handle_event(e); }

    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    // The default pad id matches the one in pad_button, so axis and button events come from the
    // same pad unless a test says otherwise.
    void pad_axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 7) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        send(e);
    }
    void pad_button(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 7) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        send(e);
    }
    // Window coordinates: origin top-left, y down.
    void mouse_button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void mouse_motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        send(e);
    }
    // Fractions of the window from its top-left corner.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One device for every finger, so the finger id alone tells them apart.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
};

inline void expect_vec2_near(vec2 actual, vec2 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace ka::test
