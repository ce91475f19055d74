// Headless rounds on the hexagon maps with an in-memory profile: a survival final on the tower (who fell
// when, who became champion) and a race on a course (when the round was decided, bots lost or stalled).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace knockabout::bench {

struct SurvivalOutcome {
    double gate_opened = -1;         // game seconds, -1 if never
    std::vector<double> deaths;      // seconds after the gate of each count step, in order
    int player_slot = -1;
    double player_out = -1;          // seconds after the gate the player fell, -1 if never
    int champion = -1;               // slot written to Champion_0, -1 if none
    double champion_at = -1;         // seconds after the gate
    bool lobby = false;              // the lobby opened
};

// Battle round 2 on map 11 with a field of 8 carried as the lobby leaves it; the player on the autopilot.
// With trace, the player is printed ten times a second and every racer once a second.
SurvivalOutcome run_survival(std::uint64_t seed, double seconds_after_gate, bool trace = false);

struct CourseOutcome {
    double gate_opened = -1;
    double decided = -1;             // seconds after the gate the referee closed the round, -1 if never
    int finishes = 0;
    int quota = 0;
    int lost = 0;                    // bots that fell out of the world
    int stalled = 0;                 // bots that stood within 0.5 m of one place for 30 s
    bool player_finished = false;
    double player_finish = -1;
    std::vector<std::string> notes;
};

// A race on a course map in battle round 0 (32 racers) or select mode, the player on the autopilot or
// standing at the start.
CourseOutcome run_course(int map, std::uint64_t seed, bool battle, bool autopilot, double seconds_after_gate);

}  // namespace knockabout::bench
