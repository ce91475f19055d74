// A headless round on the first map with an in-memory profile, and what the bots did in it: when the
// start gate opened, when each finish came, whether the round was decided, and bots that stood still.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace knockabout::bench {

struct RaceOutcome {
    double gate_opened = -1;            // game seconds, -1 if never
    std::vector<double> finishes;       // game seconds of each counted finish, in order
    double decided = -1;                // when the referee closed the round, -1 if never
    int quota = 0;
    int stalled = 0;                    // bots that stood within 0.5 m of one place for 30 s
    int fallen_through = 0;             // bots below the course's fall-out zone
    long frames = 0;
    std::vector<std::string> notes;     // one line per stalled or lost bot
};

// Runs map 2 in battle round 0 or in select mode for at most the given game seconds after the start gate.
// With a trace slot, that bot's state is printed twice a second.
RaceOutcome run_first_map(std::uint64_t seed, bool battle, double seconds_after_gate, int trace_slot = -1);

}  // namespace knockabout::bench
