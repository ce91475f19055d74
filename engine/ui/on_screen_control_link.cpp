// Keeping on-screen controls where they are drawn.
#include "engine/ui/on_screen_control_link.hpp"

#include "engine/core/world.hpp"
#include "engine/input/jump_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/ui/joystick_view.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka {

// Each frame the layout's rectangle is copied into the input control first, then the control's
// state is copied into the view, if the object has one. Without a rectangle the control keeps its
// previous area, but the view still follows its state.
void OnScreenControlLink::on_frame() {
    auto* ui = world().system<UiSystem>();
    if (!ui) return;
    const auto area = ui->screen_rect(object());
    if (auto* stick = object().get<OnScreenJoystick>()) {
        if (area) {
            stick->area = *area;
            // Half the drawn width: a control 300 wide gets a range of 150.
            stick->handle_range = area->size.x * 0.5f;
        }
        if (auto* view = object().get<JoystickView>()) view->set_handle(stick->touch_axes());
    }
    if (auto* jump = object().get<JumpButton>()) {
        if (area) jump->area = *area;
        if (auto* view = object().get<JumpButtonView>()) view->set_pressed(jump->held());
    }
}

}  // namespace ka
