// The look of the fixed on-screen joystick (bottom left): a base ring with a translucent disc inside,
// and a handle disc that follows the stick. Each piece sits on a dark outline and the base disc is
// dark-tinted, so the controls read on a white floor as well as on a dark one. The stick's logic lives with the input; whoever wires the
// two tells the view where the handle is. Touches pass through it to the input.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace ka {

class JoystickView : public Component, public UiGraphic {
public:
    std::string type_name() const override { return "JoystickView"; }
    void bind(Binding& b) override {
        b.field("base_color", base_color);
        b.field("fill_color", fill_color);
        b.field("outline_color", outline_color);
        b.field("handle_color", handle_color);
        b.field("handle_size", handle_size);
        b.field("handle_travel", handle_travel);
    }

    // The stick's axes in −1..1 (kept within the unit circle).
    void set_handle(vec2 axes);
    vec2 handle() const { return handle_; }

    void paint(UiPainter& painter, const LocalRect& rect) override;
    bool blocks_touches() const override { return false; }

    Color base_color{1, 1, 1, 0.8f};          // the ring
    Color fill_color{0.08f, 0.1f, 0.2f, 0.3f};  // the disc inside it
    Color outline_color{0.05f, 0.06f, 0.14f, 0.55f};
    Color handle_color{1, 1, 1, 0.95f};
    float handle_size = 0.45f;    // handle diameter over the base's
    float handle_travel = 0.55f;  // how far the handle's centre goes at full tilt, over the base's radius

private:
    vec2 handle_{0};
};

// The look of the on-screen jump button (bottom right): a disc with a label on a dark outline, darker
// while held.
class JumpButtonView : public Component, public UiGraphic {
public:
    std::string type_name() const override { return "JumpButtonView"; }
    void bind(Binding& b) override {
        b.field("color", color);
        b.field("pressed_color", pressed_color);
        b.field("outline_color", outline_color);
        b.field("label", label);
        b.field("label_color", label_color);
        b.field("label_size", label_size);
    }

    void set_pressed(bool pressed) { pressed_ = pressed; }
    bool pressed() const { return pressed_; }

    void paint(UiPainter& painter, const LocalRect& rect) override;
    bool blocks_touches() const override { return false; }

    Color color{1, 1, 1, 0.85f};
    Color pressed_color{0.7f, 0.7f, 0.7f, 0.9f};
    Color outline_color{0.05f, 0.06f, 0.14f, 0.55f};
    std::string label = "JUMP";
    Color label_color{0.15f, 0.15f, 0.2f, 1};
    float label_size = 40;

private:
    bool pressed_ = false;
};

}  // namespace ka
