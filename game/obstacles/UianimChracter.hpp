// A display character that runs or idles as it passes tagged volumes ("RunUI", "IdleUI").
#pragma once
#include "engine/core/component.hpp"

namespace ka {
class Animator;
}

namespace knockabout {

class UianimChracter : public ka::Component {
public:
    std::string type_name() const override { return "UianimChracter"; }
    void on_create() override;
    void on_trigger_enter(ka::Collider& other) override;

    ka::Animator* Anim = nullptr;
};

}  // namespace knockabout
