// A computer racer. This is the part the round setup relies on: the roster slot and the name label
// (whose first child shows the racer's flag). Until the bot controller drives it, a bot stands on its
// start spot.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/label3d.hpp"

namespace knockabout {

class AI : public ka::Component {
public:
    std::string type_name() const override { return "AI"; }
    void bind(ka::Binding& b) override { b.field("Name", Name); }

    int IndexHuman = 0;
    ka::Label3D* Name = nullptr;
};

}  // namespace knockabout
