// Scale pulses are two chained out-back tweens; a new touch starts another pulse alongside.
#include "game/obstacles/ScalePulse.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"

namespace knockabout {

void scale_pulse(ka::Object& piece, float peak, float rest) {
    auto& tweens = piece.world().require<ka::TweenSystem>();
    ka::Handle<> target(&piece);
    tweens.scale(piece, ka::vec3(peak), 0.2f).ease(ka::Ease::OutBack).on_complete([target, rest, &tweens] {
        if (ka::Object* o = target.get()) tweens.scale(*o, ka::vec3(rest), 0.2f).ease(ka::Ease::OutBack);
    });
}

}  // namespace knockabout
