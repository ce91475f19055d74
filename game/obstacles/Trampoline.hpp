// A trampoline: pulses its scale when a runner lands on it; the bounce is the runner's own reaction.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class Trampoline : public ka::Component {
public:
    std::string type_name() const override { return "Trampoline"; }
    void on_contact_begin(const ka::Contact& contact) override;
};

}  // namespace knockabout
