// A flipping platform: turns about the world z axis by a random quarter or half turn, rests 2 to 4 s,
// and turns again, for as long as the race lasts.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class FlippingController : public ka::Component {
public:
    std::string type_name() const override { return "FlippingController"; }
    void on_start() override;

    int lookro();
    void RotationDelay();
    ka::Sequence TimeWaitRota();

    ka::quat target{1, 0, 0, 0};
    int look = 1;

private:
    void NextTarget();
};

}  // namespace knockabout
