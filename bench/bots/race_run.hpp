// A headless race on any race map with an in-memory profile, and what its bots did: when the start gate
// opened, when each finish came, when the round was decided, how often each bot fell off the course and
// when bots got stuck (no progress along the course for a while, though still racing).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace knockabout {
class Runtime;
}

namespace knockabout::bench {

enum class RaceMode { Select, BattleRound0, BattleRound1 };

struct RaceSetup {
    int map = 2;
    RaceMode mode = RaceMode::BattleRound0;
    std::uint64_t seed = 1;
    // Holds the hand-over back: the race runs on after the quota fills, until every bot has finished or
    // the time below has passed.
    bool to_end = false;
    double seconds_after_gate = 150;
    // With a slot, that bot's state is printed twice a second.
    int trace_slot = -1;
};

// Progress is the distance along the map's AutopilotRoute, each bot followed along it (course_progress.hpp);
// a stuck episode begins when a racing bot's best progress has not grown by a metre in ten seconds.
struct StuckBot {
    int slot = 0;
    ka::vec3 where{0};
    float progress = 0;  // metres along the route
    float best = 0;      // the best it had come
    double since = 0;    // seconds after the gate of the last progress
    std::string piece;   // the course piece nearest to it
    std::string state;   // agent and flags, for the report
};

struct RaceOutcome {
    bool opened = false;                // the map loaded and has a referee
    double gate_opened = -1;            // game seconds, -1 if never
    std::vector<double> finishes;       // game seconds of each bot's finish, in order
    double decided = -1;                // when the quota filled, -1 if never
    int quota = 0;
    int racers = 0;                     // bots in the race
    int falls = 0;                      // respawns and eliminations by a fall-out zone, all bots
    std::vector<float> fall_progress;   // where each fall happened, metres along the route
    std::vector<ka::vec3> fall_places;  // and where on the course, a second and a half before the respawn
    std::vector<StuckBot> stuck;
    int lost = 0;                       // bots below the course's fall-out zone
    float route_length = 0;
    long frames = 0;
    std::vector<std::string> notes;
};

RaceOutcome run_race(const RaceSetup& setup);

// A quiet, soundless runtime with an in-memory profile, opened on the map's battle round 0; null if the
// map does not open. For the cost benchmarks.
std::unique_ptr<Runtime> open_battle_round(int map, std::uint64_t seed);

const char* mode_name(RaceMode mode);
// The quota's time limit the maps are tuned for: 150 s in battle, 120 s in select mode.
double time_limit(RaceMode mode);

}  // namespace knockabout::bench
