// The on-screen jump button's logic: a touch that begins on it presses it, and holds it until it lifts.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/input/touch.hpp"

namespace ka {

class JumpButton : public Component {
public:
    std::string type_name() const override { return "JumpButton"; }
    void bind(Binding& b) override {
        b.field("area_min", area.min);
        b.field("area_size", area.size);
    }
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // Went down this frame.
    bool pressed() const { return pressed_; }
    bool held() const { return finger_.has_value(); }
    std::optional<int> captured_touch() const { return finger_; }

    // Called by the input system every frame with that frame's touches.
    void update(const std::vector<Touch>& touches);

    ScreenRect area;  // screen pixels, origin bottom-left

private:
    std::optional<int> finger_;
    bool pressed_ = false;
};

}  // namespace ka
