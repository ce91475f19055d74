// Keyboard (WASD, arrows, space) and the first gamepad (left stick, south button), read from SDL events.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace ka {

class DeviceInput {
public:
    // Sticks rest a little off centre; below this tilt the gamepad reads 0.
    static constexpr float kGamepadDeadZone = 0.2f;

    DeviceInput() = default;
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Returns true for keyboard, gamepad and focus events, which it has taken in.
    bool handle(const SDL_Event& event);

    // Within the unit circle, y up.
    vec2 keyboard_axes() const;
    vec2 gamepad_axes() const;
    bool jump_held() const { return space_ || south_; }
    // Whether the jump went down since the last call.
    bool take_jump_press();

private:
    void gamepad_added(int device_index);
    void gamepad_removed(std::int32_t instance);
    bool from_first_gamepad(std::int32_t instance);
    void release_keys();

    bool up_ = false, down_ = false, left_ = false, right_ = false, space_ = false;
    bool south_ = false;
    vec2 raw_stick_{0};
    bool jump_pressed_ = false;
    _SDL_GameController* gamepad_ = nullptr;
    std::optional<std::int32_t> gamepad_instance_;
};

}  // namespace ka
