// A fixed cannon: fires at random intervals, making a new bomb for each of its first nine shots and
// then reusing the first eight in turn.
#pragma once
#include <vector>

#include "engine/core/component.hpp"

namespace ka {
class ParticleEffect;
}

namespace knockabout {

class Canon_1Manager : public ka::Component {
public:
    static constexpr int kPoolSize = 9;
    // Only the first eight pooled bombs come round again; the ninth flies once.
    static constexpr int kReused = 8;

    std::string type_name() const override { return "Canon_1Manager"; }
    void bind(ka::Binding& b) override;
    void on_start() override;

    ka::Sequence TimeWaitRota();
    void Fire();

    ka::PrefabRef Boom;
    ka::Object* Pos = nullptr;
    ka::ParticleEffect* Smoke = nullptr;
    std::vector<ka::Object*> PoolBoom;
    int SCALE = 2;
    int timerDestroyBoom = 4;
    int scaleSmoke = 1;
    float TimeA = 1;
    float TimeB = 2.5f;
    int boomindex = 0;
};

}  // namespace knockabout
