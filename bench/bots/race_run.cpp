// Running a headless race on a race map and watching its bots.
#include "race_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "course_progress.hpp"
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

// The player's route weaves round the obstacles over a stretch of 10 to 20 m: smoothed over twice this,
// it runs down the course's middle.
constexpr float kCourseSmoothing = 8;
// Places along the course are sampled this often (frames); respawns are looked for every frame.
constexpr int kSampleFrames = 30;

// What run_race remembers about one bot between frames. Until seen is set, last and history hold
// no real position, so the jump test and the elimination count both wait for it. gone, finished
// and lost are latches: each lets its event be counted once per bot.
struct Watch {
    explicit Watch(const CourseLine& line) : place(line) {}
    CourseFollower place;
    StuckWatch stuck;
    ka::vec3 last{0};
    ka::vec3 history[kFallLookBack]{};
    bool seen = false;
    bool lost = false;
    bool gone = false;
    bool finished = false;
};

// Empty when the map has no AutopilotRoute, so callers get a course line built from no points
// rather than a null.
std::vector<ka::vec3> route_points(ka::World& world) {
    const auto* route = world.find_component<AutopilotRoute>();
    return route ? route->positions() : std::vector<ka::vec3>{};
}

// The course piece nearest a place, for the report: decks and checkpoints are left out, they say little.
std::string piece_near(ka::World& world, ka::vec3 at) {
    const ka::Object* course = world.find("Course");
    if (!course) return "";
    const ka::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // Only direct children of Course are compared, by their own positions and on the ground plane:
    // height is ignored, so a bot in mid-fall is still matched to the piece beneath or beside it.
    // On a tie the earlier child stays.
    for (const auto& child : course->children()) {
        const std::string& tag = child->tag();
        if (tag == "Ground" || tag == "CheckPoint" || tag == "RePoint") continue;
        const ka::vec3 p = child->transform.position();
        const float d = glm::distance(ka::vec2(p.x, p.z), ka::vec2(at.x, at.z));
        if (d < best) {
            best = d;
            nearest = child.get();
        }
    }
    return nearest ? nearest->name() : "";
}

// Both battle rounds store GamePlay 1 and differ only in Round; select mode stores 0 for both.
// Callers run this before opening the map.
void set_up_profile(Profile& p, const RaceSetup& s) {
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::GamePlay, s.mode == RaceMode::Select ? 0 : 1);
    p.set(keys::Round, s.mode == RaceMode::BattleRound1 ? 1 : 0);
    p.set(keys::MapChange, s.map);
    p.set(keys::Map, s.map);
    if (s.mode != RaceMode::BattleRound1) return;
    // The field the lobby carries over from round 0: 15 bots and the player in the first 16 slots.
    p.set(keys::IndexPlayer, static_cast<int>(s.seed % kRoundOneRacers));
    // Every slot is filled, the player's included. As 7 and 40 share no factor, the 16 values of
    // slot * 7 % 40 all differ: slot 5 gives 35, slot 6 wraps to 2, slot 15 gives 25.
    for (int slot = 0; slot < kRoundOneRacers; ++slot) {
        p.set(keys::IndexHuman(slot), slot * 7 % 40);
        p.set(keys::IndexHumanName(slot), "Racer " + std::to_string(slot));
        p.set(keys::IndexHumanflag(slot), std::string("vn"));
    }
}

// A pending path is reported ahead of an existing one. A bot without an agent keeps the text "no
// path" and reads as released.
std::string state_of(const AI& bot) {
    char path[40] = "no path";
    if (bot.ai && bot.ai->path_pending()) std::snprintf(path, sizeof path, "path pending");
    else if (bot.ai && bot.ai->has_path()) std::snprintf(path, sizeof path, "%.1f m of path left", bot.ai->remaining_distance());
    char text[160];
    std::snprintf(text, sizeof text, "agent %s, %s, flags GIJF %d%d%d%d, checkJump %d, Checkwin %d",
                  bot.ai && bot.ai->is_stopped() ? "stopped" : "released", path, bot.Ground, bot.Idle, bot.Jump,
                  bot.Fall, bot.checkJump, bot.Checkwin);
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
    // The store moves into the runtime along with config, so the profile has to be reached through
    // game->store() from here on.
    auto game = std::make_unique<Runtime>(std::move(config));
    Profile p(game->store());
    set_up_profile(p, RaceSetup{.map = map, .mode = RaceMode::BattleRound0, .seed = seed});
    if (!game->open(std::to_string(map))) return nullptr;
    return game;
}

// Steps the game frame by frame and compares each bot with its Watch from the frame before.
// Nothing is tracked until the gate opens; after that each frame handles eliminations, then
// respawns, finishes and stuck checks, and last the end of the race. Sound and log are left as the
// caller set them.
RaceOutcome run_race(const RaceSetup& setup) {
    RaceOutcome out;
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = setup.seed;
    config.store = std::make_unique<ka::MemoryStore>();
    Runtime game(std::move(config));
    Profile p(game.store());
    set_up_profile(p, setup);
    // A map that loads without a referee is treated like one that fails to load: the outcome goes
    // back with opened still false.
    if (!game.open(std::to_string(setup.map)) || !CanvasGamePlayManager::Instance) return out;
    out.opened = true;
    const CourseLine line(route_points(game.world()), kCourseSmoothing);
    out.route_length = line.length();
    // Must be read before to_end raises totalFinish, or decided would wait for 1000 finishes.
    out.quota = CanvasGamePlayManager::Instance->totalFinish;
    // The round never closes: the referee's quota lies past the field, and the real one is kept here.
    if (setup.to_end) CanvasGamePlayManager::Instance->totalFinish = 1000;

    std::map<const AI*, Watch> watches;
    const float sample_seconds = kSampleFrames * kFrame;
    for (long frame = 0;; ++frame) {
        game.step(kFrame);
        out.frames = frame + 1;
        const double t = game.world().time().time;
        auto* ref = CanvasGamePlayManager::Instance;
        if (!ref) break;  // the lobby took over
        const auto bots = game.world().find_components<AI>();
        // Counted on the first frame only, so later eliminations do not shrink the field that
        // finishes and falls are measured against.
        if (frame == 0) out.racers = static_cast<int>(bots.size());
        if (out.gate_opened < 0)
            for (const AI* bot : bots)
                if (bot->BoxStart) out.gate_opened = t;
        if (out.gate_opened < 0) continue;
        const double since_gate = t - out.gate_opened;

        int racing = 0;
        for (const AI* bot : bots) {
            // try_emplace builds a Watch only the first time a bot is met; later frames get the
            // same one back with its history intact.
            Watch& w = watches.try_emplace(bot, line).first->second;
            if (!bot->object().active_in_hierarchy()) {
                // Eliminated by a death zone: a fall for good.
                if (w.seen && !w.gone) {
                    w.gone = true;
                    ++out.falls;
                    // This frame writes no entry for an inactive bot, so the slot after the
                    // current one holds the position from 89 frames ago.
                    const ka::vec3 back = w.history[(frame + 1) % kFallLookBack];
                    out.fall_progress.push_back(w.place.along());
                    out.fall_places.push_back(back);
                }
                continue;
            }
            const ka::vec3 here = bot->transform().position();
            const bool sample = frame % kSampleFrames == 0;
            // A ring buffer: until it is overwritten below, this slot holds the position from 90
            // frames ago. At frame 200 it is slot 20, last written at frame 110.
            ka::vec3& back = w.history[frame % kFallLookBack];
            // 3 m in one frame of 1/60 s would be 180 m/s, far beyond running or falling on a
            // course.
            const bool respawned = w.seen && glm::distance(here, w.last) > kRespawnJump;
            if (respawned) {
                ++out.falls;
                // along() has to be read before place.respawned moves the follower to the new
                // spot. It dates from the last sample, so it can be up to half a second old.
                out.fall_progress.push_back(w.place.along());
                out.fall_places.push_back(back);
                w.stuck.respawned(since_gate, w.place.respawned(here));
            } else if (!w.seen) {
                w.place.respawned(here);
                // Filling the whole ring gives a fall within the first 90 frames a real place, the
                // bot's first one, instead of the origin.
                std::fill(std::begin(w.history), std::end(w.history), here);
            } else if (sample) {
                w.place.follow(here, sample_seconds);
            }
            if (bot->IndexHuman == setup.trace_slot && sample) {
                const ka::vec3 v = bot->Rig ? bot->Rig->velocity() : ka::vec3(0);
                std::printf("  %6.2f slot %d at (%.2f, %.2f, %.2f) %.1f m along (best %.1f), v (%.1f, %.1f, %.1f) %s anim %s\n",
                            since_gate, bot->IndexHuman, here.x, here.y, here.z, w.place.along(), w.stuck.best(), v.x,
                            v.y, v.z, state_of(*bot).c_str(), bot->TxtAnim.c_str());
            }
            // Writes through the reference into the ring, so it must come after the fall has read
            // the old value.
            back = here;
            w.last = here;
            w.seen = true;
            if (bot->Finish && !w.finished) {
                w.finished = true;
                out.finishes.push_back(t);
                // Equality holds for one finish only: with a quota of 16 the 16th sets the time,
                // and later finishes under to_end leave it alone.
                if (static_cast<int>(out.finishes.size()) == out.quota) out.decided = t;
            }
            // Finished bots and those not yet released are left out of racing and of the stuck
            // check, since standing still is normal for them.
            if (bot->Finish || !bot->BoxStart) continue;
            ++racing;
            if (sample && w.stuck.sample(since_gate, w.place.along()))
                out.stuck.push_back({bot->IndexHuman, here, w.place.along(), w.stuck.best(), w.stuck.since(),
                                     piece_near(game.world(), here), state_of(*bot)});
            if (here.y < kLostBelow && !w.lost) {
                w.lost = true;
                ++out.lost;
                out.notes.push_back("slot " + std::to_string(bot->IndexHuman) + " fell through the world");
            }
        }
        if (!setup.to_end && ref->BoxStop && ref->BoxStop->active_self()) break;
        // The first second is exempt, so a moment with no bot released yet does not end the race.
        if (setup.to_end && racing == 0 && since_gate > 1) break;
        if (since_gate > setup.seconds_after_gate) break;
    }
    game.quit();
    return out;
}

}  // namespace knockabout::bench
