// Narrating a headless race.
#include "app/race_report.hpp"

#include <cstdio>

#include "engine/core/world.hpp"
#include "game/profile/profile.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"

namespace knockabout {

void RaceReport::end_frame(ka::World& world) {
    CanvasGamePlayManager* ref = CanvasGamePlayManager::Instance;
    if (!ref) {
        referee_ = nullptr;
        return;
    }
    const double t = world.time().time;
    Profile p = Profile::of(world);
    if (ref != referee_) {
        referee_ = ref;
        count_ = ref->CountFinish;
        player_finished_ = player_out_ = decided_ = false;
        std::printf("%8.2f s  race opens: mode %s, round %d, quota %d, player in slot %d\n", t,
                    p.get(keys::GamePlay) ? "battle" : "select", p.get(keys::Round), ref->totalFinish,
                    p.get(keys::IndexPlayer));
    }
    if (ref->CountFinish != count_) {
        count_ = ref->CountFinish;
        std::printf("%8.2f s  count %d|%d\n", t, ref->CountFinish, ref->totalFinish);
    }
    ka::Object* player_object = world.find("Player");
    auto* player = player_object ? player_object->get<PlayerController>() : nullptr;
    if (player && player->Finish && !player_finished_) {
        player_finished_ = true;
        std::printf("%8.2f s  the player crossed the finish (Win %d)\n", t, p.get(keys::Win));
    }
    if (player_object && !player_object->active_self() && !player_out_) {
        player_out_ = true;
        std::printf("%8.2f s  the player is out\n", t);
    }
    if (ref->BoxStop && ref->BoxStop->active_self() && !decided_) {
        decided_ = true;
        std::printf("%8.2f s  the round is decided: the lobby opens in 5 s\n", t);
    }
}

}  // namespace knockabout
