// The start-up scene's services script: starts the advert service and the analytics check.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class Init : public ka::Component {
public:
    std::string type_name() const override { return "Init"; }
    void on_create() override;
};

}  // namespace knockabout
