// Course content: turns its piece at a constant rate about a local axis (spinning hammers, rails).
// Kinematic bodies on the piece follow the turn and knock racers about.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class RotateConstantly : public ka::Component {
public:
    std::string type_name() const override { return "RotateConstantly"; }
    void bind(ka::Binding& b) override { b.field("degrees_per_second", degrees_per_second); }
    void on_frame() override { transform().rotate(degrees_per_second * time().delta); }

    // Euler degrees per second about the local x, y and z axes.
    ka::vec3 degrees_per_second{0, 90, 0};
};

}  // namespace knockabout
