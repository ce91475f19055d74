// A bumper: pulses its scale when a runner touches it.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class Bumpermanager : public ka::Component {
public:
    std::string type_name() const override { return "Bumpermanager"; }
    void bind(ka::Binding& b) override {
        b.field("startScale", startScale);
        b.field("endScale", endScale);
    }
    void on_contact_begin(const ka::Contact& contact) override;

    float startScale = 1;
    float endScale = 1.2f;
};

}  // namespace knockabout
