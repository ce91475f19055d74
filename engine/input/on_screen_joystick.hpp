// The fixed on-screen joystick's logic: a touch that begins on its base drives the stick until it lifts.
// Its look (base and handle images) belongs to the interface, which keeps `area` on the drawn base.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/input/touch.hpp"

namespace ka {

class OnScreenJoystick : public Component {
public:
    std::string type_name() const override { return "OnScreenJoystick"; }
    void bind(Binding& b) override {
        b.field("area_min", area.min);
        b.field("area_size", area.size);
        b.field("handle_range", handle_range);
        b.field("dead_zone", dead_zone);
    }
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // The player's stick this frame, in −1..1: this control together with keyboard, gamepad, script and
    // autopilot (the input system's joystick()). Only this control when no input system is installed.
    float horizontal() const;
    float vertical() const;
    // What this control's own touch gives: offset from the base centre over handle_range, within the
    // unit circle, 0 inside the dead zone.
    vec2 touch_axes() const { return axes_; }
    // Where the handle is drawn relative to the base centre, in pixels, at most handle_range away.
    vec2 handle_offset() const { return handle_offset_; }
    std::optional<int> captured_touch() const { return finger_; }

    // Called by the input system every frame with that frame's touches.
    void update(const std::vector<Touch>& touches);

    ScreenRect area;            // screen pixels, origin bottom-left; the base is centred in it
    float handle_range = 100;   // pixels from the centre to full tilt
    float dead_zone = 0.1f;     // fraction of full tilt that still reads 0

private:
    void release();
    void follow(vec2 position);

    std::optional<int> finger_;
    vec2 axes_{0};
    vec2 handle_offset_{0};
    bool range_reported_ = false;
};

}  // namespace ka
