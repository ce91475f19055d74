// A UI button: calls its wired operation when a touch that began on it lifts inside it, unless it is
// not interactable. Its element's graphics are tinted: normal, pressed while held, disabled when not
// interactable. Several buttons on one object all click, each calling its own operation.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/ui_control.hpp"

namespace ka {

class Button : public Component, public UiControl {
public:
    std::string type_name() const override { return "Button"; }
    void bind(Binding& b) override {
        b.field("interactable", interactable);
        b.field("on_click", on_click);
        b.field("normal_color", normal_color);
        b.field("pressed_color", pressed_color);
        b.field("disabled_color", disabled_color);
    }
    void on_disable() override { pressed_ = false; }

    // Returns true when the click reached its operation.
    bool click();
    bool pressed() const { return pressed_; }
    // The tint for the element's graphics in the button's present state.
    Color tint() const;

    bool accepts_touches() const override { return interactable && active_and_enabled(); }
    void press(const ControlTouch&) override { pressed_ = true; }
    void drag(const ControlTouch& t) override { pressed_ = t.inside; }
    bool release(const ControlTouch& t) override;
    void cancel() override { pressed_ = false; }

    bool interactable = true;
    Wiring on_click;
    Color normal_color{1, 1, 1, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

private:
    bool pressed_ = false;
};

}  // namespace ka
