// Ties an on-screen control's touch area to where the interface draws it: each frame the joystick or
// jump button on this object takes its screen rectangle from the layout, and the look shows the
// handle or the held state.
#pragma once
#include "engine/core/component.hpp"

namespace ka {

class OnScreenControlLink : public Component {
public:
    std::string type_name() const override { return "OnScreenControlLink"; }
    void on_frame() override;
};

// Shows, hides or flips its own object when a button calls it ("Show", "Hide", "Toggle").
class ActivationSwitch : public Component {
public:
    std::string type_name() const override { return "ActivationSwitch"; }
    void bind(Binding& b) override {
        b.operation("Show", [this](const OpArg&) { object().set_active(true); });
        b.operation("Hide", [this](const OpArg&) { object().set_active(false); });
        b.operation("Toggle", [this](const OpArg&) { object().set_active(!object().active_self()); });
    }
};

}  // namespace ka
