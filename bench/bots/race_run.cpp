// Running a headless race on a race map and watching its bots.
#include "race_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/store/memory_store.hpp"
#include "game/bots/AI.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CanvasGamePlayManager.hpp"

namespace knockabout::bench {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr float kLostBelow = -10;
// A bot that moves farther than this in one frame was put back at its respawn point.
constexpr float kRespawnJump = 3;
constexpr int kRoundOneRacers = 16;

// A fall is placed where the bot was this many frames before it was put back.
constexpr int kFallLookBack = 90;

struct Watch {
    ka::vec3 last{0};
    ka::vec3 history[kFallLookBack]{};
    bool seen = false;
    float mark = -std::numeric_limits<float>::infinity();  // best progress when it last grew by a step
    double mark_time = 0;
    bool stuck = false;
    bool lost = false;
    bool gone = false;
    bool finished = false;
};

// The course as a polyline, with the distance along it of the point nearest a position.
class Route {
public:
    explicit Route(ka::World& world) {
        if (auto* route = world.find_component<AutopilotRoute>())
            for (const ka::Object* p : route->points)
                if (p) points_.push_back(p->transform.position());
    }
    bool empty() const { return points_.size() < 2; }
    float length() const {
        float l = 0;
        for (std::size_t i = 1; i < points_.size(); ++i) l += glm::distance(points_[i - 1], points_[i]);
        return l;
    }
    float progress(ka::vec3 at) const {
        if (empty()) return at.z;
        float best_distance = std::numeric_limits<float>::infinity(), best = 0, along = 0;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            const ka::vec3 a = points_[i - 1], ab = points_[i] - a;
            const float l2 = glm::dot(ab, ab);
            // Before the route's first point (the start area) the distance counts back from it.
            const float lowest = i == 1 ? -std::numeric_limits<float>::infinity() : 0.f;
            const float t = l2 > 0 ? glm::clamp(glm::dot(at - a, ab) / l2, lowest, 1.f) : 0.f;
            const float d = glm::distance(at, a + ab * t);
            const float l = std::sqrt(l2);
            if (d < best_distance) {
                best_distance = d;
                best = along + t * l;
            }
            along += l;
        }
        return best;
    }

private:
    std::vector<ka::vec3> points_;
};

void set_up_profile(Profile& p, const RaceSetup& s) {
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::GamePlay, s.mode == RaceMode::Select ? 0 : 1);
    p.set(keys::Round, s.mode == RaceMode::BattleRound1 ? 1 : 0);
    p.set(keys::MapChange, s.map);
    p.set(keys::Map, s.map);
    if (s.mode != RaceMode::BattleRound1) return;
    // The field the lobby carries over from round 0: 15 bots and the player in the first 16 slots.
    p.set(keys::IndexPlayer, static_cast<int>(s.seed % kRoundOneRacers));
    for (int slot = 0; slot < kRoundOneRacers; ++slot) {
        p.set(keys::IndexHuman(slot), slot * 7 % 40);
        p.set(keys::IndexHumanName(slot), "Racer " + std::to_string(slot));
        p.set(keys::IndexHumanflag(slot), std::string("vn"));
    }
}

std::string state_of(const AI& bot) {
    char text[120];
    std::snprintf(text, sizeof text, "agent %s, flags GIJF %d%d%d%d, checkJump %d, Checkwin %d",
                  bot.ai && bot.ai->is_stopped() ? "stopped" : "released", bot.Ground, bot.Idle, bot.Jump, bot.Fall,
                  bot.checkJump, bot.Checkwin);
    return text;
}

}  // namespace

const char* mode_name(RaceMode mode) {
    switch (mode) {
        case RaceMode::Select: return "select";
        case RaceMode::BattleRound0: return "battle round 0";
        case RaceMode::BattleRound1: return "battle round 1";
    }
    return "?";
}

double time_limit(RaceMode mode) { return mode == RaceMode::Select ? 120 : 150; }

std::unique_ptr<Runtime> open_battle_round(int map, std::uint64_t seed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ka::log::set_quiet(true);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.store = std::make_unique<ka::MemoryStore>();
    auto game = std::make_unique<Runtime>(std::move(config));
    Profile p(game->store());
    set_up_profile(p, RaceSetup{.map = map, .mode = RaceMode::BattleRound0, .seed = seed});
    if (!game->open(std::to_string(map))) return nullptr;
    return game;
}

RaceOutcome run_race(const RaceSetup& setup) {
    RaceOutcome out;
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = setup.seed;
    config.store = std::make_unique<ka::MemoryStore>();
    Runtime game(std::move(config));
    Profile p(game.store());
    set_up_profile(p, setup);
    if (!game.open(std::to_string(setup.map)) || !CanvasGamePlayManager::Instance) return out;
    out.opened = true;
    const Route route(game.world());
    out.route_length = route.length();
    out.quota = CanvasGamePlayManager::Instance->totalFinish;
    // The round never closes: the referee's quota lies past the field, and the real one is kept here.
    if (setup.to_end) CanvasGamePlayManager::Instance->totalFinish = 1000;

    std::map<const AI*, Watch> watches;
    for (long frame = 0;; ++frame) {
        game.step(kFrame);
        out.frames = frame + 1;
        const double t = game.world().time().time;
        auto* ref = CanvasGamePlayManager::Instance;
        if (!ref) break;  // the lobby took over
        const auto bots = game.world().find_components<AI>();
        if (frame == 0) out.racers = static_cast<int>(bots.size());
        if (out.gate_opened < 0)
            for (const AI* bot : bots)
                if (bot->BoxStart) out.gate_opened = t;
        if (out.gate_opened < 0) continue;
        const double since_gate = t - out.gate_opened;

        int racing = 0;
        for (const AI* bot : bots) {
            Watch& w = watches[bot];
            if (!bot->object().active_in_hierarchy()) {
                // Eliminated by a death zone: a fall for good.
                if (w.seen && !w.gone) {
                    w.gone = true;
                    ++out.falls;
                    const ka::vec3 back = w.history[(frame + 1) % kFallLookBack];
                    out.fall_progress.push_back(route.progress(back));
                    out.fall_places.push_back(back);
                }
                continue;
            }
            const ka::vec3 here = bot->transform().position();
            if (bot->IndexHuman == setup.trace_slot && frame % 30 == 0) {
                const ka::vec3 v = bot->Rig ? bot->Rig->velocity() : ka::vec3(0);
                std::printf("  %6.2f slot %d at (%.2f, %.2f, %.2f) %.1f m along, v (%.1f, %.1f, %.1f) %s anim %s\n",
                            since_gate, bot->IndexHuman, here.x, here.y, here.z, route.progress(here), v.x, v.y, v.z,
                            state_of(*bot).c_str(), bot->TxtAnim.c_str());
            }
            ka::vec3& back = w.history[frame % kFallLookBack];
            if (w.seen && glm::distance(here, w.last) > kRespawnJump) {
                ++out.falls;
                out.fall_progress.push_back(route.progress(back));
                out.fall_places.push_back(back);
                w.mark = route.progress(here);
                w.mark_time = since_gate;
            }
            if (!w.seen) std::fill(std::begin(w.history), std::end(w.history), here);
            back = here;
            w.last = here;
            w.seen = true;
            if (bot->Finish && !w.finished) {
                w.finished = true;
                out.finishes.push_back(t);
                if (static_cast<int>(out.finishes.size()) == out.quota) out.decided = t;
            }
            if (bot->Finish || !bot->BoxStart) continue;
            ++racing;
            const float progress = route.progress(here);
            if (progress >= w.mark + kStuckProgress) {
                w.mark = progress;
                w.mark_time = since_gate;
            } else if (since_gate - w.mark_time >= kStuckSeconds && !w.stuck) {
                w.stuck = true;
                out.stuck.push_back({bot->IndexHuman, here, progress, w.mark_time, state_of(*bot)});
            }
            if (here.y < kLostBelow && !w.lost) {
                w.lost = true;
                ++out.lost;
                out.notes.push_back("slot " + std::to_string(bot->IndexHuman) + " fell through the world");
            }
        }
        if (!setup.to_end && ref->BoxStop && ref->BoxStop->active_self()) break;
        if (setup.to_end && racing == 0 && since_gate > 1) break;
        if (since_gate > setup.seconds_after_gate) break;
    }
    game.quit();
    return out;
}

}  // namespace knockabout::bench
