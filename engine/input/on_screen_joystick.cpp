// Capturing a touch on the joystick's base and turning its offset into stick axes.
#include "engine/input/on_screen_joystick.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/stick.hpp"

namespace ka {

// Follows one touch at a time: update() captures a touch that begins inside the area, follow()
// turns its offset from the centre into axes and a handle offset, and release() zeroes both. The
// axes hold this control's own touch, while horizontal() and vertical() prefer the input system's
// combined stick.
void OnScreenJoystick::on_enable() {
    if (auto* input = world().service<InputSystem>()) input->attach(*this);
    else log::error(object().path() + ": OnScreenJoystick needs the input system; it will not move");
}

void OnScreenJoystick::on_disable() {
    if (auto* input = world().service<InputSystem>()) input->detach(*this);
    release();
}

void OnScreenJoystick::on_destroy() {
    if (auto* input = world().service<InputSystem>()) input->detach(*this);
}

float OnScreenJoystick::horizontal() const {
    auto* input = world().service<InputSystem>();
    return input ? input->joystick().x : axes_.x;
}

float OnScreenJoystick::vertical() const {
    auto* input = world().service<InputSystem>();
    return input ? input->joystick().y : axes_.y;
}

void OnScreenJoystick::release() {
    finger_.reset();
    axes_ = vec2(0);
    handle_offset_ = vec2(0);
}

void OnScreenJoystick::follow(vec2 position) {
    // Guards the division below; the flag keeps the error to one report per component rather than
    // one per frame.
    if (handle_range <= 0) {
        if (!range_reported_) log::error(object().path() + ": OnScreenJoystick handle_range must be above 0");
        range_reported_ = true;
        axes_ = handle_offset_ = vec2(0);
        return;
    }
    const vec2 tilt = clamp_to_unit_circle((position - area.center()) / handle_range);
    handle_offset_ = tilt * handle_range;
    // The dead zone cuts without rescaling and leaves the handle alone: with range 100 and dead
    // zone 0.1, an 8 pixel offset moves the handle 8 pixels but reads 0, and 20 pixels reads 0.2.
    axes_ = glm::length(tilt) < dead_zone ? vec2(0) : tilt;
}

void OnScreenJoystick::update(const std::vector<Touch>& touches) {
    if (finger_) {
        const Touch* held = nullptr;
        for (const Touch& t : touches)
            if (t.id == *finger_) held = &t;
        if (!held || held->phase == TouchPhase::Ended) release();
        else follow(held->position);
    }
    if (finger_) return;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began || !area.contains(t.position)) continue;
        finger_ = t.id;
        follow(t.position);
        return;
    }
}

}  // namespace ka
