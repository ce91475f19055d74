// Button clicks run the operation the document wired.
#include "engine/ui/button.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/field_io.hpp"

namespace ka {

bool Button::click() {
    // An unwired button returns false here without an error; only a wired operation that cannot be
    // invoked is logged.
    if (!interactable || !active_and_enabled() || on_click.empty()) return false;
    if (!invoke_operation(*on_click.target, on_click.call, OpArg{on_click.arg})) {
        log::error(object().path() + ": button operation " + on_click.call + " not found on " +
                   on_click.target->path());
        return false;
    }
    return true;
}

Color Button::tint() const {
    if (!interactable) return disabled_color;
    return pressed_ ? pressed_color : normal_color;
}

bool Button::release(const ControlTouch& t) {
    const bool was_pressed = pressed_;
    // Cleared before click(), so the operation already sees the button up. Dragging outside clears
    // it too, and then the release clicks nothing.
    pressed_ = false;
    return was_pressed && t.inside && click();
}

}  // namespace ka
