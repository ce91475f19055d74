// Press feedback.
#include "game/menu/ButtonPress.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace knockabout {

namespace {
// Share of the way to the target covered per second, as a rate for exponential smoothing.
constexpr float kSpring = 30;
}  // namespace

void ButtonPress::on_create() {
    button_ = object().get<ka::Button>();
    if (!button_) ka::log::error(object().path() + ": ButtonPress needs a Button on its object");
    rest_ = transform().local_scale();
}

void ButtonPress::on_disable() {
    current_ = 1;
    transform().set_local_scale(rest_);
}

void ButtonPress::on_frame() {
    if (!button_) return;
    const float target = button_->pressed() ? pressed_scale : 1.f;
    if (current_ == target) return;
    const float step = 1 - std::exp(-kSpring * time().unscaled_delta);
    current_ += (target - current_) * step;
    if (std::abs(target - current_) < 1e-3f) current_ = target;
    transform().set_local_scale(rest_ * current_);
}

}  // namespace knockabout
