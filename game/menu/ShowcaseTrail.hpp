// The equipped smoke trail on the menu's showcase: the particle effect on this object takes the look
// of the trail the player wears each time it is shown.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class ShowcaseTrail : public ka::Component {
public:
    std::string type_name() const override { return "ShowcaseTrail"; }
    void on_enable() override;
};

}  // namespace knockabout
