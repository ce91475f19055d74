// Plays the first map over a range of seeds and reports how the bots did:
//   race_sweep [battle|select] [first-seed] [last-seed] [-v | trace-slot]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "race_run.hpp"

using knockabout::bench::run_first_map;

int main(int argc, char** argv) {
    const bool battle = argc < 2 || std::string(argv[1]) != "select";
    const int first = argc > 2 ? std::atoi(argv[2]) : 1;
    const int last = argc > 3 ? std::atoi(argv[3]) : 100;
    const bool verbose = argc > 4;
    const int trace_slot = argc > 4 && std::string(argv[4]) != "-v" ? std::atoi(argv[4]) : -1;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The quota and time limit the first map is tuned for.
    const double limit = battle ? 150 : 120;
    ka::log::set_quiet(true);
    int good = 0, stalled = 0, lost = 0;
    for (int seed = first; seed <= last; ++seed) {
        const auto r = run_first_map(static_cast<std::uint64_t>(seed), battle, limit, trace_slot);
        const bool decided = r.decided >= 0 && r.decided - r.gate_opened <= limit;
        good += decided;
        stalled += r.stalled;
        lost += r.fallen_through;
        std::printf("seed %3d: %2zu finishes, %s", seed, r.finishes.size(),
                    decided ? "decided" : "NOT decided");
        if (r.decided >= 0) std::printf(" %.1f s after the gate", r.decided - r.gate_opened);
        std::printf(", %d stalled, %d lost\n", r.stalled, r.fallen_through);
        if (verbose) {
            for (double f : r.finishes) std::printf("   finish at %.1f s\n", f - r.gate_opened);
            for (const auto& n : r.notes) std::printf("   %s\n", n.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("%s: decided in time in %d of %d runs; %d stalled bots, %d lost\n", battle ? "battle round 0" : "select",
                good, last - first + 1, stalled, lost);
    return 0;
}
