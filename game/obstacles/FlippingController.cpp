// Flipping platforms.
#include "game/obstacles/FlippingController.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"

namespace knockabout {

// Flips the platform in a loop: RotationDelay tweens to target, then TimeWaitRota picks the next
// target, rests and calls RotationDelay again. A drawn step of 0 would be no flip, so it is
// redrawn.
int FlippingController::lookro() {
    int step = 0;
    while (step == 0) step = random().range(-2, 2);
    look = step;
    return look;
}

void FlippingController::NextTarget() {
    const float z = transform().euler().z;
    // Steps from the present angle: 90 with a step of -2 gives -90.
    target = ka::euler_degrees({0, 0, z + lookro() * 90.f});
}

void FlippingController::on_start() {
    NextTarget();
    RotationDelay();
}

void FlippingController::RotationDelay() {
    world().require<ka::TweenSystem>().rotate(object(), target, 3).ease(ka::Ease::OutBack).on_complete([this] {
        start(TimeWaitRota());
    });
}

ka::Sequence FlippingController::TimeWaitRota() {
    NextTarget();
    co_await ka::wait_seconds(random().range(2, 5));
    RotationDelay();
}

}  // namespace knockabout
