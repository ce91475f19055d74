// The marker on trampolines and jump volumes: the point a racer is thrown toward.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class CheckJump : public ka::Component {
public:
    std::string type_name() const override { return "CheckJump"; }
    void bind(ka::Binding& b) override { b.field("TargetOject", TargetOject); }

    ka::Object* TargetOject = nullptr;
};

}  // namespace knockabout
