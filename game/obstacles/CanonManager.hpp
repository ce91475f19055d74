// A swinging cannon: turns 15 degrees to one side of where it was set, fires a new bomb, puffs smoke,
// turns to the other side and fires again, for as long as the race lasts.
#pragma once
#include "engine/core/component.hpp"

namespace ka {
class ParticleEffect;
}

namespace knockabout {

class CanonManager : public ka::Component {
public:
    static constexpr float kSwingDegrees = 15;
    static constexpr float kTurnSeconds = 1.5f;

    std::string type_name() const override { return "CanonManager"; }
    void bind(ka::Binding& b) override;
    void on_start() override;

    void Rota();
    ka::Sequence TimeWaitRota();

    ka::quat target_0{1, 0, 0, 0};
    ka::quat target_1{1, 0, 0, 0};
    ka::quat current{1, 0, 0, 0};
    ka::PrefabRef Boom;
    ka::Object* Pos = nullptr;
    ka::ParticleEffect* Smoke = nullptr;
};

}  // namespace knockabout
