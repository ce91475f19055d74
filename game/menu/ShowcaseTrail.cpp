// The showcase's trail look.
#include "game/menu/ShowcaseTrail.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_effect.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// Takes the saved SmokeSkin at each enable and sets it before playing, so a newly equipped trail
// appears the next time the object is shown.
void ShowcaseTrail::on_enable() {
    auto* effect = object().get<ka::ParticleEffect>();
    if (!effect) {
        ka::log::error(object().path() + ": ShowcaseTrail needs a ParticleEffect on its object");
        return;
    }
    effect->set_preset(ka::ParticleKind::SmokeTrail, Profile::of(world()).get(keys::SmokeSkin));
    effect->play();
}

}  // namespace knockabout
