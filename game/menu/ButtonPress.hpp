// Pressed feedback for a menu button: the button shrinks a little while a finger holds it and springs
// back when it lifts, on top of the button's own pressed tint.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace knockabout {

class ButtonPress : public ka::Component {
public:
    std::string type_name() const override { return "ButtonPress"; }
    void bind(ka::Binding& b) override { b.field("pressed_scale", pressed_scale); }
    void on_create() override;
    void on_disable() override;
    void on_frame() override;

    float pressed_scale = 0.92f;

private:
    ka::Button* button_ = nullptr;
    ka::vec3 rest_{1};
    float current_ = 1;
};

}  // namespace knockabout
