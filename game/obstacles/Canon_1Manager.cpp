// Fixed cannons and their bomb pools.
#include "game/obstacles/Canon_1Manager.hpp"

#include <stdexcept>

#include "engine/render/particle_effect.hpp"
#include "game/obstacles/BoomManager.hpp"
#include "game/obstacles/cannon_shot.hpp"

namespace knockabout {

// Runs one endless sequence, started by on_start, that waits, fires and puffs smoke. Fire adds new
// bombs to PoolBoom until it is full, then steps boomindex through the pooled ones.
void Canon_1Manager::bind(ka::Binding& b) {
    b.field("Boom", Boom);
    b.field("Pos", Pos);
    b.field("Smoke", Smoke);
    b.field("PoolBoom", PoolBoom);
    b.field("SCALE", SCALE);
    b.field("timerDestroyBoom", timerDestroyBoom);
    b.field("scaleSmoke", scaleSmoke);
    b.field("TimeA", TimeA);
    b.field("TimeB", TimeB);
}

void Canon_1Manager::on_start() {
    boomindex = 0;
    start(TimeWaitRota());
}

ka::Sequence Canon_1Manager::TimeWaitRota() {
    for (;;) {
        co_await ka::wait_seconds(random().range(TimeA, TimeB));
        Fire();
        if (Smoke) Smoke->play();
        co_await ka::wait_seconds(random().range(0.7f, 1.2f));
        if (Smoke) Smoke->stop();
    }
}

void Canon_1Manager::Fire() {
    if (static_cast<int>(PoolBoom.size()) < kPoolSize) {
        ka::Object* bomb = fire_bomb(object(), Boom, Pos);
        // A bomb that could not be built takes no pool place, so the next shot tries again.
        if (!bomb) return;
        if (auto* b = bomb->get<BoomManager>()) {
            // Still in time: the bomb's sequence reads timerDestroy only after its launch delay
            // and a further second.
            b->timerDestroy = timerDestroyBoom;
            b->scaleSmoke = scaleSmoke;
        }
        bomb->transform.set_local_scale(ka::vec3(static_cast<float>(SCALE)));
        PoolBoom.push_back(bomb);
        return;
    }
    if (!Pos) throw std::logic_error(object().path() + ": a cannon needs its muzzle Pos");
    // Shot 10 takes bomb 0 and shot 17 bomb 7; at shot 18 the index is 8 and wraps to 0.
    if (boomindex >= kReused) boomindex = 0;
    ka::Object& bomb = *PoolBoom[boomindex];
    // Activating restarts the bomb's launch and lifetime; one still in flight is only brought back.
    bomb.set_active(true);
    // Placing it after activation works because the launch waits kLaunchDelay before reading the
    // heading.
    bomb.transform.set_position(Pos->transform.position());
    bomb.transform.set_rotation(transform().rotation());
    ++boomindex;
}

}  // namespace knockabout
