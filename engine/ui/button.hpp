// A UI button: calls its wired operation when clicked, unless it is not interactable.
#pragma once
#include "engine/core/component.hpp"

namespace ka {

class Button : public Component {
public:
    std::string type_name() const override { return "Button"; }
    void bind(Binding& b) override {
        b.field("interactable", interactable);
        b.field("on_click", on_click);
    }
    // Returns true when the click reached its operation.
    bool click();

    bool interactable = true;
    Wiring on_click;
};

}  // namespace ka
