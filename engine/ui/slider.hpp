// A horizontal UI slider with a value in 0..1, dragged by touch along its rectangle. It shows its value
// through an optional fill image (its fill amount) and an optional handle element (placed along the
// slider at the value). A change calls the wired operation with the new value as the argument.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_control.hpp"
#include "engine/ui/ui_rect.hpp"

namespace ka {

class Slider : public Component, public UiControl {
public:
    std::string type_name() const override { return "Slider"; }
    void bind(Binding& b) override {
        b.field("value", value_);
        b.field("interactable", interactable);
        b.field("on_value_changed", on_value_changed);
        b.field("fill", fill);
        b.field("handle", handle);
    }
    void on_enable() override { show(); }

    float value() const { return value_; }
    // Clamped to 0..1; calls the wired operation when the value changes.
    void set_value(float v);
    void set_value_without_notify(float v);

    bool accepts_touches() const override { return interactable && active_and_enabled(); }
    void press(const ControlTouch& t) override { follow(t); }
    void drag(const ControlTouch& t) override { follow(t); }

    bool interactable = true;
    Wiring on_value_changed;
    Image* fill = nullptr;
    UiRect* handle = nullptr;

private:
    void follow(const ControlTouch& t);
    void show();
    float value_ = 0;
};

}  // namespace ka
