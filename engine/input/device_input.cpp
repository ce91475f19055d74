// Keys by their physical position (scancodes), so WASD sits under the same fingers on any layout.
#include "engine/input/device_input.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/input/stick.hpp"

namespace ka {

// Keeps the current state of the keyboard and one gamepad from SDL events, so that it can be read
// once a frame. handle() changes held flags, the raw stick and a jump latch as events arrive; the
// axes methods compute from these on demand, and take_jump_press() empties the latch. The gamepad
// is known by its SDL instance id, and its stick and button are reset when it goes away. The
// destructor closes the gamepad if one was opened here.
DeviceInput::~DeviceInput() {
    if (gamepad_) SDL_GameControllerClose(gamepad_);
}

bool DeviceInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_W:
                case SDL_SCANCODE_UP: up_ = down; break;
                case SDL_SCANCODE_S:
                case SDL_SCANCODE_DOWN: down_ = down; break;
                case SDL_SCANCODE_A:
                case SDL_SCANCODE_LEFT: left_ = down; break;
                case SDL_SCANCODE_D:
                case SDL_SCANCODE_RIGHT: right_ = down; break;
                case SDL_SCANCODE_SPACE:
                    // A press counts on the way down only. The repeat test also covers a space bar
                    // still held after a focus loss, when space_ is already false.
                    if (down && !event.key.repeat && !space_) jump_pressed_ = true;
                    space_ = down;
                    break;
                default: break;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus never reach us.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_keys();
            return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        case SDL_CONTROLLERDEVICEADDED: gamepad_added(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: gamepad_removed(event.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            // Other gamepads' events are dropped but still reported as handled.
            if (!from_first_gamepad(event.caxis.which)) return true;
            // The raw range is -32768..32767, so full left gives about -1.00003 before the clamp.
            const float v = glm::clamp(event.caxis.value / 32767.f, -1.f, 1.f);
            // SDL's stick y grows downward; ours grows upward.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) raw_stick_.x = v;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) raw_stick_.y = -v;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!from_first_gamepad(event.cbutton.which) || event.cbutton.button != SDL_CONTROLLER_BUTTON_A)
                return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down && !south_) jump_pressed_ = true;
            south_ = down;
            return true;
        }
        default: return false;
    }
}

vec2 DeviceInput::keyboard_axes() const {
    // Opposite keys cancel to 0. W with D gives (1, 1), about 1.41 long, hence the clamp.
    const vec2 v{(right_ ? 1.f : 0.f) - (left_ ? 1.f : 0.f), (up_ ? 1.f : 0.f) - (down_ ? 1.f : 0.f)};
    return clamp_to_unit_circle(v);
}

vec2 DeviceInput::gamepad_axes() const { return rescale_past_dead_zone(raw_stick_, kGamepadDeadZone); }

// The latch keeps a press that went down and up between two calls; several such presses count as
// one.
bool DeviceInput::take_jump_press() {
    const bool pressed = jump_pressed_;
    jump_pressed_ = false;
    return pressed;
}

void DeviceInput::gamepad_added(int device_index) {
    if (gamepad_instance_) return;
    gamepad_ = SDL_GameControllerOpen(device_index);
    if (!gamepad_) {
        log::error(std::string("input: cannot open gamepad: ") + SDL_GetError());
        return;
    }
    // Later events name the gamepad by instance id, not by the device index that opened it.
    gamepad_instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_));
}

void DeviceInput::gamepad_removed(std::int32_t instance) {
    if (gamepad_instance_ != instance) return;
    // The handle is null when the id was adopted from an event in from_first_gamepad().
    if (gamepad_) SDL_GameControllerClose(gamepad_);
    gamepad_ = nullptr;
    gamepad_instance_.reset();
    // No more axis events will come from it, so a tilted stick would go on steering.
    raw_stick_ = vec2(0);
    south_ = false;
}

// Events from a gamepad this class did not open (opened elsewhere in the app, or synthesized by a test)
// make it the first one when there is none yet.
bool DeviceInput::from_first_gamepad(std::int32_t instance) {
    if (!gamepad_instance_) gamepad_instance_ = instance;
    return *gamepad_instance_ == instance;
}

void DeviceInput::release_keys() { up_ = down_ = left_ = right_ = space_ = false; }

}  // namespace ka
