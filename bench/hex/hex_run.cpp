// Running headless rounds on the hexagon maps and watching the racers.
#include "hex_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/runtime.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/store/memory_store.hpp"
#include "game/bots/AI.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"

namespace knockabout::bench {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr int kSurvivalMap = 11;
constexpr int kFinalField = 8;

// The config is moved into the runtime, so the store is reached through the game afterwards. The
// profile flag is set before the caller opens a map.
std::unique_ptr<Runtime> start(std::uint64_t seed) {
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.store = std::make_unique<ka::MemoryStore>();
    config.web = std::make_unique<ka::OfflineWebClient>();  // sweeps never reach out
    auto game = std::make_unique<Runtime>(std::move(config));
    Profile(game->store()).set(keys::ISGAMESTART, 1);
    return game;
}

// One bot with BoxStart set is enough. A world without bots reports false.
bool gate_open(ka::World& world) {
    for (const AI* bot : world.find_components<AI>())
        if (bot->BoxStart) return true;
    return false;
}
}  // namespace

// Writes the profile, opens the map, then steps fixed frames and compares the referee and the
// player with what was last recorded. It ends when the referee instance changes or the time after
// the gate runs out. Times in the outcome are latched: a field still at -1 takes the first
// matching frame and later frames leave it alone.
SurvivalOutcome run_survival(std::uint64_t seed, double seconds_after_gate, bool trace) {
    SurvivalOutcome out;
    auto game = start(seed);
    Profile p(game->store());
    // The final's field as the lobby leaves it: eight slots with characters, names and flags, the player
    // in one of them.
    out.player_slot = static_cast<int>(seed % kFinalField);
    p.set(keys::GamePlay, 1);
    p.set(keys::Round, 2);
    p.set(keys::MapChange, kSurvivalMap);
    p.set(keys::Map, kSurvivalMap);
    p.set(keys::IndexPlayer, out.player_slot);
    for (int s = 0; s < kFinalField; ++s) {
        // Steps of 5 modulo 40 give the eight slots eight different numbers. Seed 1 yields 7, 12,
        // 17, 22, 27, 32, 37 and 2.
        p.set(keys::IndexHuman(s), static_cast<int>((seed * 7 + s * 5) % 40));
        p.set(keys::IndexHumanName(s), "Racer " + std::to_string(s));
        p.set(keys::IndexHumanflag(s), "fr");
    }
    // On failure the outcome keeps its defaults, apart from the player slot set above.
    if (!game->open(std::to_string(kSurvivalMap))) return out;
    game->world().find_component<AutopilotRoute>()->engage();
    ka::World& world = game->world();
    // Kept to notice a scene change: once Instance differs from this pointer, the round's referee
    // is no longer the current one.
    CanvasGamePlayManager* ref = CanvasGamePlayManager::Instance;
    int count = ref ? ref->CountFinish : 0;
    for (long frame = 0;; ++frame) {
        game->step(kFrame);
        // This test has to follow the step directly and come before the reads of ref below,
        // because the step may have replaced the scene that ref belongs to. Without a referee the
        // run also ends here, after one frame.
        if (CanvasGamePlayManager::Instance != ref || !ref) {
            out.lobby = game->scenes().active().name == "Floating";
            break;
        }
        const double t = world.time().time;
        if (out.gate_opened < 0 && gate_open(world)) out.gate_opened = t;
        // Stays 0 until the gate opens, so the time limit at the end of the loop does not count
        // the wait at the start.
        const double since = out.gate_opened < 0 ? 0 : t - out.gate_opened;
        // CountFinish runs downwards here. A drop from 8 to 6 within one frame goes round twice
        // and records two deaths with the same time.
        while (count > ref->CountFinish) {
            out.deaths.push_back(since);
            --count;
        }
        ka::Object* player = world.find("Player");
        // The player counts as out from the first frame in which the object is inactive.
        if (player && !player->active_self() && out.player_out < 0) out.player_out = since;
        // The key's presence is tested first, so that -1 keeps meaning that no champion was
        // written.
        if (out.champion < 0 && game->store().has("Champion_0")) {
            out.champion = p.get(keys::Champion(0));
            out.champion_at = since;
        }
        if (trace && frame % 6 == 0 && out.gate_opened >= 0 && player && player->active_self()) {
            auto* pc = player->get<PlayerController>();
            const ka::vec3 h = player->transform.position(), v = pc->Rig ? pc->Rig->velocity() : ka::vec3(0);
            std::printf("  %5.1f player (%.1f,%.1f,%.1f) v(%.1f,%.1f,%.1f) G%d J%d next %d\n", since, h.x, h.y, h.z, v.x,
                        v.y, v.z, pc->Ground, pc->Jump, world.find_component<AutopilotRoute>()->next_point());
        }
        if (trace && frame % 60 == 0 && out.gate_opened >= 0) {
            std::printf("  %5.1f", since);
            for (const AI* bot : world.find_components<AI>()) {
                const ka::vec3 h = bot->transform().position();
                std::printf(" [%d %.0f,%.0f,%.0f%s]", bot->IndexHuman, h.x, h.y, h.z, bot->ai && bot->ai->is_stopped() ? "s" : "");
            }
            if (player && player->active_self()) {
                const ka::vec3 h = player->transform.position();
                std::printf(" [P %.0f,%.0f,%.0f]", h.x, h.y, h.z);
            }
            std::printf("\n");
        }
        if (out.gate_opened >= 0 && since > seconds_after_gate) break;
    }
    game->quit();
    return out;
}

// Steps a race like run_survival, but also keeps a watch on each unfinished bot to find those that
// fall or stop moving. The loop ends when the round is decided, the referee changes or the time is
// up, and the counts gathered so far are returned.
CourseOutcome run_course(int map, std::uint64_t seed, bool battle, bool autopilot, double seconds_after_gate) {
    CourseOutcome out;
    auto game = start(seed);
    Profile p(game->store());
    p.set(keys::GamePlay, battle ? 1 : 0);
    p.set(keys::Round, 0);
    p.set(keys::MapChange, map);
    p.set(keys::Map, map);
    if (!game->open(std::to_string(map))) return out;
    if (autopilot) game->world().find_component<AutopilotRoute>()->engage();
    ka::World& world = game->world();
    CanvasGamePlayManager* ref = CanvasGamePlayManager::Instance;
    // The place where a bot was last seen to settle and when, in seconds after the gate. A
    // negative since marks a bot not looked at yet.
    struct Watch {
        ka::vec3 anchor{0};
        double since = -1;
        bool reported = false;
    };
    std::map<const AI*, Watch> watches;
    for (long frame = 0;; ++frame) {
        game->step(kFrame);
        if (CanvasGamePlayManager::Instance != ref || !ref) break;
        const double t = world.time().time;
        if (out.gate_opened < 0 && gate_open(world)) out.gate_opened = t;
        // Nothing is measured before the gate, so bots waiting at the start do not collect
        // standing time.
        if (out.gate_opened < 0) continue;
        const double since = t - out.gate_opened;
        // Copied on each frame, so the last values remain in the outcome when the referee changes
        // and ref may no longer be read.
        out.quota = ref->totalFinish;
        out.finishes = ref->CountFinish;
        if (out.decided < 0 && ref->BoxStop && ref->BoxStop->active_self()) out.decided = since;
        ka::Object* player = world.find("Player");
        if (std::getenv("HEX_TRACE") && frame % 60 == 0 && player) {
            const ka::vec3 h = player->transform.position();
            std::printf("  %5.1f player (%.1f, %.1f, %.1f) next %d\n", since, h.x, h.y, h.z,
                        world.find_component<AutopilotRoute>()->next_point());
        }
        if (auto* pc = player ? player->get<PlayerController>() : nullptr; pc && pc->Finish && !out.player_finished) {
            out.player_finished = true;
            out.player_finish = since;
        }
        for (const AI* bot : world.find_components<AI>()) {
            // A bot that has finished may stand still without counting as stalled.
            if (bot->Finish) continue;
            const ka::vec3 here = bot->transform().position();
            Watch& w = watches[bot];
            // The reported flag is shared with the stall check below, so a bot adds to lost or to
            // stalled at most once.
            if (here.y < -20 && !w.reported) {
                w.reported = true;
                ++out.lost;
                out.notes.push_back("slot " + std::to_string(bot->IndexHuman) + " fell out of the world");
            }
            // Distance is taken from the anchor and not from the previous frame, so slow progress
            // counts: at 0.01 m a frame the anchor moves after about 51 frames. A bot that settles
            // at 12 s and stays within 0.5 m is reported at 42 s.
            if (w.since < 0 || glm::distance(here, w.anchor) > 0.5f) {
                w.anchor = here;
                w.since = since;
            } else if (since - w.since >= 30 && !w.reported) {
                w.reported = true;
                ++out.stalled;
                char line[160];
                std::snprintf(line, sizeof line, "slot %d stood at (%.1f, %.1f, %.1f) from %.0f s", bot->IndexHuman,
                              here.x, here.y, here.z, w.since);
                out.notes.push_back(line);
            }
        }
        // Comes after the player and bot checks, so a finish in the deciding frame is still
        // recorded.
        if (out.decided >= 0 || since > seconds_after_gate) break;
    }
    game->quit();
    return out;
}

}  // namespace knockabout::bench
