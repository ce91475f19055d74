// Bombs.
#include "game/obstacles/BoomManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/scene/builder.hpp"
#include "game/obstacles/runners.hpp"

namespace knockabout {

void BoomManager::on_create() {
    Rig = object().get<ka::Body>();
    if (!Rig) ka::log::error(object().path() + ": a bomb needs a Body to be launched");
}

// Runs on creation and on every reuse from a cannon's pool; a bomb that is still in flight when its
// turn comes is already enabled, so it keeps the sequence it has.
void BoomManager::on_enable() { start(TimeWaitDestroy()); }

ka::Sequence BoomManager::TimeWaitDestroy() {
    // A reused bomb is moved back to the muzzle and turned in this time.
    co_await ka::wait_seconds(kLaunchDelay);
    if (Rig) Rig->set_velocity(transform().forward() * kLaunchSpeed);
    co_await ka::wait_seconds(1);
    co_await ka::wait_seconds(timerDestroy - 1);
    Explode();
}

void BoomManager::on_contact_begin(const ka::Contact& contact) {
    if (contact.other && is_runner(*contact.other)) Explode();
}

void BoomManager::Explode() {
    const ka::vec3 here = transform().position();
    if (!poolSmoke) {
        ka::Object* effect = world().require<ka::SceneBuilder>().instantiate(EffectBoom, here, ka::quat(1, 0, 0, 0));
        if (effect) {
            poolSmoke = effect->get<ka::ParticleEffect>();
            if (!poolSmoke) ka::log::error(object().path() + ": the explosion " + EffectBoom.name + " has no ParticleEffect");
            effect->transform.set_local_scale(ka::vec3(static_cast<float>(scaleSmoke)));
        }
    } else {
        poolSmoke->transform().set_position(here);
        poolSmoke->play();
    }
    object().set_active(false);
}

}  // namespace knockabout
