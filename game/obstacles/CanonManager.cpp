// Swinging cannons.
#include "game/obstacles/CanonManager.hpp"

#include "engine/core/world.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/obstacles/cannon_shot.hpp"

namespace knockabout {

// Swings and fires in an endless loop. Rota turns the cannon toward current and fires as the turn
// completes; TimeWaitRota then puffs smoke, switches current to the other side and calls Rota
// again.
void CanonManager::bind(ka::Binding& b) {
    b.field("Boom", Boom);
    b.field("Pos", Pos);
    b.field("Smoke", Smoke);
}

void CanonManager::on_start() {
    // Both sides are fixed here from the starting yaw, so the swing can't drift: a yaw of 90 gives
    // 105 and 75.
    const float yaw = transform().euler().y;
    target_0 = ka::euler_degrees({0, yaw + kSwingDegrees, 0});
    target_1 = ka::euler_degrees({0, yaw - kSwingDegrees, 0});
    current = random().range(0, 2) == 0 ? target_0 : target_1;
    Rota();
}

void CanonManager::Rota() {
    world().require<ka::TweenSystem>().rotate(object(), current, kTurnSeconds).ease(ka::Ease::OutBack).on_complete([this] {
        fire_bomb(object(), Boom, Pos);
        start(TimeWaitRota());
    });
}

ka::Sequence CanonManager::TimeWaitRota() {
    co_await ka::wait_seconds(0.05);
    if (Smoke) Smoke->play();
    co_await ka::wait_seconds(random().range(0.7f, 1.2f));
    if (Smoke) Smoke->stop();
    // Exact comparison works because current is only ever a copy of one of the two targets.
    if (current == target_0) current = target_1;
    else if (current == target_1) current = target_0;
    Rota();
}

}  // namespace knockabout
