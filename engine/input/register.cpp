// The input components by the names documents use.
#include "engine/input/register.hpp"

#include "engine/input/jump_button.hpp"
#include "engine/input/on_screen_joystick.hpp"

namespace ka {
void register_input_components(ComponentRegistry& registry) {
    registry.add<OnScreenJoystick>("OnScreenJoystick");
    registry.add<JumpButton>("JumpButton");
}
}  // namespace ka
