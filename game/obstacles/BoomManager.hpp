// A cannon's bomb: launched along its heading shortly after it appears, it bursts on the first racer it
// touches or when its lifetime is up, replaying one explosion effect of its own each time it bursts.
#pragma once
#include "engine/core/component.hpp"

namespace ka {
class Body;
class ParticleEffect;
}  // namespace ka

namespace knockabout {

class BoomManager : public ka::Component {
public:
    static constexpr float kLaunchDelay = 0.1f;
    static constexpr float kLaunchSpeed = 7;

    std::string type_name() const override { return "BoomManager"; }
    void bind(ka::Binding& b) override {
        b.field("EffectBoom", EffectBoom);
        b.field("timerDestroy", timerDestroy);
        b.field("scaleSmoke", scaleSmoke);
    }
    void on_create() override;
    void on_enable() override;
    void on_contact_begin(const ka::Contact& contact) override;

    ka::Sequence TimeWaitDestroy();
    void Explode();

    ka::PrefabRef EffectBoom;
    ka::Body* Rig = nullptr;
    // Lives as long as the scene: the effect is a scene root, never destroyed before its bomb.
    ka::ParticleEffect* poolSmoke = nullptr;
    int timerDestroy = 4;
    int scaleSmoke = 1;
};

}  // namespace knockabout
