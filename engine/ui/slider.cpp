// Slider values from touches, and the operation call on change.
#include "engine/ui/slider.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/field_io.hpp"

namespace ka {

void Slider::set_value_without_notify(float v) {
    value_ = std::clamp(v, 0.f, 1.f);
    show();
}

// The values compared are both clamped, so dragging on past an end stays quiet: 1.2 and 1.5 both
// become 1, and the operation is called for the first only.
void Slider::set_value(float v) {
    const float before = value_;
    set_value_without_notify(v);
    if (value_ == before || on_value_changed.empty()) return;
    if (!invoke_operation(*on_value_changed.target, on_value_changed.call, OpArg{static_cast<double>(value_)}))
        log::error(object().path() + ": slider operation " + on_value_changed.call + " not found on " +
                   on_value_changed.target->path());
}

// A rectangle without width is skipped to avoid dividing by zero. A touch at local x 50 in a
// rectangle starting at -100 and 200 wide gives (50 + 100) / 200 = 0.75.
void Slider::follow(const ControlTouch& t) {
    if (t.rect.size.x <= 0) return;
    set_value((t.local.x - t.rect.min.x) / t.rect.size.x);
}

void Slider::show() {
    if (fill) fill->set_fill_amount(value_);
    if (handle) {
        handle->anchor_min.x = value_;
        handle->anchor_max.x = value_;
    }
}

}  // namespace ka
