// Plays the hexagon maps over a range of seeds and reports against their bars:
//   hex_sweep survival [first] [last] [-v|trace]   the final on map 11: a champion within 180 s of the gate
//   hex_sweep battle|select|player MAP [first] [last] [-v]
//                                                  a course: decided in 150 s (battle) or 120 s (select);
//                                                  "player": the autopilot player finishes (select mode)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "hex_run.hpp"

using namespace knockabout::bench;

namespace {

// Plays one final per seed, both ends of the range included, and prints a line for each before the
// totals.
int survival(int first, int last, bool verbose, bool trace) {
    constexpr double kLimit = 180;
    int champions = 0, player_champion = 0, early_lobby = 0;
    for (int seed = first; seed <= last; ++seed) {
        // Ten seconds beyond the limit, so a late champion is still shown with its time. One
        // crowned at 185 s is printed but fails the test below.
        const auto r = run_survival(static_cast<std::uint64_t>(seed), kLimit + 10, trace);
        const bool good = r.champion >= 0 && r.champion_at <= kLimit;
        champions += good;
        // Counts only player wins that met the limit, so this is a subset of champions.
        player_champion += good && r.champion == r.player_slot;
        // The lobby opened although no champion had been recorded.
        early_lobby += r.champion < 0 && r.lobby;
        std::printf("seed %3d: %zu deaths, player %s", seed, r.deaths.size(),
                    r.player_out >= 0 ? "out" : "standing");
        if (r.player_out >= 0) std::printf(" at %.1f s", r.player_out);
        if (r.champion >= 0)
            std::printf(", champion slot %d%s at %.1f s", r.champion, r.champion == r.player_slot ? " (player)" : "",
                        r.champion_at);
        else
            std::printf(", NO champion%s", r.lobby ? " (lobby opened)" : "");
        if (verbose) {
            std::printf("  deaths:");
            for (double d : r.deaths) std::printf(" %.1f", d);
        }
        std::printf("\n");
        // Shows each seed's line as soon as it is done, even when the output goes to a file or
        // pipe.
        std::fflush(stdout);
    }
    const int runs = last - first + 1;
    std::printf("survival: champion within %.0f s in %d of %d runs, the player in %d; %d ended without one\n", kLimit,
                champions, runs, player_champion, early_lobby);
    return 0;
}

// The mode picks three things: battle or select rules, whether the autopilot drives the player,
// and what counts as a good run. Only "player" engages the autopilot; in the other two modes the
// player is left at the start.
int course(int map, const std::string& mode, int first, int last, bool verbose) {
    const bool battle = mode == "battle";
    const bool player = mode == "player";
    const double limit = battle ? 150 : player ? 200 : 120;
    int good = 0, lost = 0, stalled = 0;
    for (int seed = first; seed <= last; ++seed) {
        const auto r = run_course(map, static_cast<std::uint64_t>(seed), battle, player, limit);
        // run_course still examines the frame that crosses the limit, so a decision can carry a
        // time just above it; the second comparison rejects that. In player mode the finish must
        // come no later than the frame that decides the round, since the run stops there.
        const bool ok = player ? r.player_finished : r.decided >= 0 && r.decided <= limit;
        good += ok;
        lost += r.lost;
        stalled += r.stalled;
        std::printf("seed %3d: %2d|%d", seed, r.finishes, r.quota);
        if (r.decided >= 0) std::printf(", decided %.1f s after the gate", r.decided);
        else std::printf(", NOT decided");
        if (player) std::printf(", player %s %.1f s", r.player_finished ? "finished" : "did NOT finish", r.player_finish);
        std::printf(", %d lost, %d stalled\n", r.lost, r.stalled);
        if (verbose)
            for (const auto& n : r.notes) std::printf("   %s\n", n.c_str());
        std::fflush(stdout);
    }
    std::printf("map %d %s: %s in %d of %d runs; %d bots lost, %d stalled\n", map, mode.c_str(),
                player ? "the player finished" : "decided in time", good, last - first + 1, lost, stalled);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before a runtime exists, and the 1 overrides a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ka::log::set_quiet(true);
    const std::string mode = argc > 1 ? argv[1] : "survival";
    if (mode == "survival") {
        const int first = argc > 2 ? std::atoi(argv[2]) : 1;
        const int last = argc > 3 ? std::atoi(argv[3]) : 100;
        // Arguments go by position, so both seeds must be given to reach this one, as in "survival
        // 1 20 trace". Any text here turns on the death times; only "trace" also prints the
        // racers.
        const std::string extra = argc > 4 ? argv[4] : "";
        return survival(first, last, !extra.empty(), extra == "trace");
    }
    if ((mode != "battle" && mode != "select" && mode != "player") || argc < 3) {
        std::fprintf(stderr, "usage: hex_sweep survival [first] [last] [-v|trace]\n"
                             "       hex_sweep battle|select|player MAP [first] [last] [-v]\n");
        return 2;
    }
    const int map = std::atoi(argv[2]);
    const int first = argc > 3 ? std::atoi(argv[3]) : 1;
    const int last = argc > 4 ? std::atoi(argv[4]) : 100;
    // Any argument after the last seed turns on the notes; its text is not looked at.
    return course(map, mode, first, last, argc > 5);
}
