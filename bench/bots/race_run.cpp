// Running a headless round on the first map and watching its bots.
#include "race_run.hpp"

#include <cstdio>
#include <map>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/store/memory_store.hpp"
#include "game/bots/AI.hpp"
#include "game/profile/profile.hpp"
#include "game/race/CanvasGamePlayManager.hpp"

namespace knockabout::bench {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr double kStallSeconds = 30;
constexpr float kLostBelow = -10;

struct Watch {
    ka::vec3 anchor{0};
    double since = 0;
    bool reported = false;
};
}  // namespace

RaceOutcome run_first_map(std::uint64_t seed, bool battle, double seconds_after_gate, int trace_slot) {
    RaceOutcome out;
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.store = std::make_unique<ka::MemoryStore>();
    Runtime game(std::move(config));
    Profile p(game.store());
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::GamePlay, battle ? 1 : 0);
    p.set(keys::Round, 0);
    p.set(keys::MapChange, 2);
    p.set(keys::Map, 2);
    if (!game.open("2")) return out;

    std::map<const AI*, Watch> watches;
    int counted = 0;
    for (long frame = 0;; ++frame) {
        game.step(kFrame);
        out.frames = frame + 1;
        const double t = game.world().time().time;
        auto* ref = CanvasGamePlayManager::Instance;
        if (!ref) break;
        out.quota = ref->totalFinish;
        const auto bots = game.world().find_components<AI>();
        if (out.gate_opened < 0)
            for (const AI* bot : bots)
                if (bot->BoxStart) out.gate_opened = t;
        while (counted < ref->CountFinish) {
            out.finishes.push_back(t);
            ++counted;
        }
        if (out.decided < 0 && ref->BoxStop && ref->BoxStop->active_self()) out.decided = t;
        if (out.gate_opened >= 0) {
            for (const AI* bot : bots) {
                if (bot->IndexHuman == trace_slot && frame % 30 == 0) {
                    const ka::vec3 h = bot->transform().position(), v = bot->Rig ? bot->Rig->velocity() : ka::vec3(0);
                    std::printf("  %6.2f slot %d at (%.2f, %.2f, %.2f) v (%.1f, %.1f, %.1f) agent %s flags %d%d%d%d cj %d cw %d anim %s\n",
                                t - out.gate_opened, trace_slot, h.x, h.y, h.z, v.x, v.y, v.z,
                                bot->ai && bot->ai->is_stopped() ? "stopped" : "released", bot->Ground, bot->Idle,
                                bot->Jump, bot->Fall, bot->checkJump, bot->Checkwin, bot->TxtAnim.c_str());
                }
                if (bot->Finish || !bot->object().active_in_hierarchy()) continue;
                const ka::vec3 here = bot->transform().position();
                Watch& w = watches[bot];
                if (w.since == 0 || glm::distance(here, w.anchor) > 0.5f) {
                    w.anchor = here;
                    w.since = t;
                } else if (t - w.since >= kStallSeconds && !w.reported) {
                    w.reported = true;
                    ++out.stalled;
                    char line[200];
                    std::snprintf(line, sizeof line, "slot %d stood at (%.1f, %.1f, %.1f) from %.0f s: agent %s, flags %d%d%d%d, checkJump %d",
                                  bot->IndexHuman, here.x, here.y, here.z, w.since, bot->ai && bot->ai->is_stopped() ? "stopped" : "released",
                                  bot->Ground, bot->Idle, bot->Jump, bot->Fall, bot->checkJump);
                    out.notes.push_back(line);
                }
                if (here.y < kLostBelow && !w.reported) {
                    w.reported = true;
                    ++out.fallen_through;
                    out.notes.push_back("slot " + std::to_string(bot->IndexHuman) + " fell through the world");
                }
            }
        }
        if (out.decided >= 0) break;
        if (out.gate_opened >= 0 && t - out.gate_opened > seconds_after_gate) break;
    }
    std::string where = "bots at z:";
    for (const AI* bot : game.world().find_components<AI>()) {
        char z[16];
        std::snprintf(z, sizeof z, " %.0f", bot->transform().position().z);
        where += z;
    }
    out.notes.push_back(where);
    game.quit();
    return out;
}

}  // namespace knockabout::bench
