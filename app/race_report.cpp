// Narrating a headless race.
#include "app/race_report.hpp"

#include <cstdio>

#include "engine/core/world.hpp"
#include "engine/ui/label3d.hpp"
#include "game/bots/AI.hpp"
#include "game/profile/profile.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"

namespace knockabout {

// Narrates a race on stdout by comparing the referee, player and profile after a frame with what
// was remembered from earlier frames. A referee other than the remembered one opens a new race and
// resets the memory; with no referee the memory is dropped, so a later one counts as new even at
// the same address. Each flag is set as its line is printed, which keeps that line to once a race.
// Times are game seconds.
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
        player_ = world.find("Player");
        // Starting from the present count keeps the opening from also printing a count line.
        count_ = ref->CountFinish;
        player_finished_ = player_out_ = decided_ = champion_box_ = champion_ = false;
        std::printf("%8.2f s  race opens: mode %s, round %d, quota %d, player in slot %d\n", t,
                    p.get(keys::GamePlay) ? "battle" : "select", p.get(keys::Round), ref->totalFinish,
                    p.get(keys::IndexPlayer));
    }
    if (ref->CountFinish != count_) {
        count_ = ref->CountFinish;
        std::printf("%8.2f s  count %d|%d\n", t, ref->CountFinish, ref->totalFinish);
    }
    ka::Object* player_object = player_.get();
    // The player may be absent when the race opens or its handle may have gone empty, so the
    // search is repeated until it succeeds.
    if (!player_object) player_ = player_object = world.find("Player");
    auto* player = player_object ? player_object->get<PlayerController>() : nullptr;
    if (player && player->Finish && !player_finished_) {
        player_finished_ = true;
        std::printf("%8.2f s  the player crossed the finish (Win %d)\n", t, p.get(keys::Win));
    }
    if (player_object && !player_object->active_self() && !player_out_) {
        player_out_ = true;
        std::printf("%8.2f s  the player is out\n", t);
    }
    // A quota of one finisher marks the round that ends with a champion.
    const bool survival = ref->totalFinish == 1;
    if (survival && ref->BoxChamPion && ref->BoxChamPion->active_self() && !champion_box_) {
        champion_box_ = true;
        std::printf("%8.2f s  one racer is left: the champion box opens, the lobby follows in 5 s\n", t);
    }
    // The champion is whoever is still in the round when the box has been reached.
    if (champion_box_ && !champion_) {
        // A cleared SetChampion on the player is taken as the player having won, and goes before
        // the bots.
        const bool player_champion = player && !player->SetChampion;
        const AI* standing = nullptr;
        for (const AI* bot : world.find_components<AI>())
            if (bot->object().active_in_hierarchy()) standing = bot;
        // A bot still standing is named only once the profile's first champion entry holds its
        // slot; until then the question is asked again next frame.
        if (player_champion || (standing && p.get(keys::Champion(0)) == standing->IndexHuman)) {
            champion_ = true;
            if (player_champion) std::printf("%8.2f s  the player is champion (slot %d)\n", t, player->IndexHuman);
            else std::printf("%8.2f s  %s is champion (slot %d)\n", t, standing->Name ? standing->Name->text.c_str() : "a bot",
                             standing->IndexHuman);
        }
    }
    if (ref->BoxStop && ref->BoxStop->active_self() && !decided_) {
        decided_ = true;
        std::printf("%8.2f s  the round is decided: the lobby opens in 5 s\n", t);
    }
}

}  // namespace knockabout
