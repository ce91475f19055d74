// Pressing and holding the on-screen jump button.
#include "engine/input/jump_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"

namespace ka {

// Captures the first touch in the list that begins inside the area and keeps its id until that
// touch ends or drops out of the list. Attaching on enable lets the input system drive update();
// disabling detaches and drops the capture.
void JumpButton::on_enable() {
    if (auto* input = world().service<InputSystem>()) input->attach(*this);
    else log::error(object().path() + ": JumpButton needs the input system; it will not press");
}

void JumpButton::on_disable() {
    if (auto* input = world().service<InputSystem>()) input->detach(*this);
    finger_.reset();
    pressed_ = false;
}

void JumpButton::on_destroy() {
    if (auto* input = world().service<InputSystem>()) input->detach(*this);
}

void JumpButton::update(const std::vector<Touch>& touches) {
    pressed_ = false;
    if (finger_) {
        bool still_down = false;
        for (const Touch& t : touches)
            if (t.id == *finger_ && t.phase != TouchPhase::Ended) still_down = true;
        if (!still_down) finger_.reset();
    }
    // A finger freed just above leaves the button open, so another touch beginning this same frame
    // can press it.
    if (finger_) return;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began || !area.contains(t.position)) continue;
        finger_ = t.id;
        pressed_ = true;
        return;
    }
}

}  // namespace ka
