// Plays a race map over a range of seeds and reports how its bots did:
//   race_sweep [--map N] [--mode select|round0|round1] [--first A] [--last B] [--to-end] [--seconds S]
//              [-v] [--trace SLOT]
// --map: the race map's build index (default 2). --mode: select mode (quota 3 within 120 s), battle
// round 0 (31 bots and the player, 16 within 150 s) or battle round 1 (15 bots and the player, 8 within
// 150 s); default round0. --first/--last: the seeds (default 1 to 100). --to-end: the hand-over is held
// back and the race runs until every bot has finished or --seconds (default 200) after the start gate.
// -v: every finish time, fall place and note; --trace: one bot's state twice a second.
// Per seed: the quota's time and whether it filled in time, bots finished, falls per bot and the stuck
// episodes (no progress of 1 m along the course in 10 s while racing) with where they are. The last
// line reads "bots: <finished> of <racers> finished, <falls> falls per bot, <stuck> stuck".
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/log.hpp"
#include "race_run.hpp"

using namespace knockabout::bench;

namespace {

void print_finish_spread(const RaceOutcome& r) {
    if (r.finishes.empty()) return;
    std::vector<double> f;
    for (double t : r.finishes) f.push_back(t - r.gate_opened);
    std::printf("  finishes from %.1f s, median %.1f s, last %.1f s\n", f.front(), f[f.size() / 2], f.back());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Seeded headless races on a race map, and how the bots did"};
    int map = 2, first = 1, last = 100, trace = -1;
    std::string mode_text = "round0";
    bool to_end = false, verbose = false;
    double seconds = 200;
    app.add_option("--map", map, "race map build index")->check(CLI::Range(2, 11));
    app.add_option("--mode", mode_text, "select, round0 or round1")->check(CLI::IsMember({"select", "round0", "round1"}));
    app.add_option("--first", first, "first seed")->check(CLI::NonNegativeNumber);
    app.add_option("--last", last, "last seed")->check(CLI::NonNegativeNumber);
    app.add_flag("--to-end", to_end, "hold the hand-over back and race until every bot has finished");
    app.add_option("--seconds", seconds, "with --to-end: how long after the start gate at most")->check(CLI::PositiveNumber);
    app.add_flag("-v,--verbose", verbose, "print every finish, fall and note");
    app.add_option("--trace", trace, "print this roster slot's state twice a second");
    CLI11_PARSE(app, argc, argv);

    const RaceMode mode = mode_text == "select" ? RaceMode::Select
                          : mode_text == "round1" ? RaceMode::BattleRound1
                                                  : RaceMode::BattleRound0;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ka::log::set_quiet(true);
    const double limit = time_limit(mode);
    int in_time = 0, runs = 0, finished = 0, racers = 0, falls = 0, stuck = 0, lost = 0;
    std::map<int, int> falls_by_place;  // 5 m stretches along the route
    for (int seed = first; seed <= last; ++seed) {
        RaceSetup setup;
        setup.map = map;
        setup.mode = mode;
        setup.seed = static_cast<std::uint64_t>(seed);
        setup.to_end = to_end;
        setup.seconds_after_gate = to_end ? seconds : limit;
        setup.trace_slot = trace;
        const RaceOutcome r = run_race(setup);
        ++runs;
        if (!r.opened) {
            std::printf("seed %3d: map %d did not open as a race\n", seed, map);
            continue;
        }
        const bool decided = r.decided >= 0 && r.decided - r.gate_opened <= limit;
        in_time += decided;
        const int done = static_cast<int>(r.finishes.size());
        finished += done;
        racers += r.racers;
        falls += r.falls;
        stuck += static_cast<int>(r.stuck.size());
        lost += r.lost;
        for (float p : r.fall_progress) ++falls_by_place[static_cast<int>(p / 5)];
        std::printf("seed %3d: quota %d %s", seed, r.quota, decided ? "in time" : "NOT in time");
        if (r.decided >= 0) std::printf(" at %.1f s", r.decided - r.gate_opened);
        std::printf("; %d of %d finished, %.2f falls per bot, %zu stuck\n", done, r.racers,
                    r.racers ? static_cast<double>(r.falls) / r.racers : 0.0, r.stuck.size());
        for (const auto& s : r.stuck)
            std::printf("  stuck: slot %d at (%.1f, %.1f, %.1f) near %s, %.1f m along the route (best %.1f m),"
                        " no progress since %.0f s; %s\n",
                        s.slot, s.where.x, s.where.y, s.where.z, s.piece.empty() ? "?" : s.piece.c_str(), s.progress,
                        s.best, s.since, s.state.c_str());
        if (verbose) {
            print_finish_spread(r);
            for (double f : r.finishes) std::printf("   finish at %.1f s\n", f - r.gate_opened);
            for (const auto& n : r.notes) std::printf("   %s\n", n.c_str());
            for (const auto& f : r.fall_places) std::printf("   fell near (%.1f, %.1f, %.1f)\n", f.x, f.y, f.z);
        }
        std::fflush(stdout);
    }
    if (!falls_by_place.empty()) {
        std::printf("falls by place along the route:");
        for (const auto& [stretch, n] : falls_by_place) std::printf(" %d-%d m: %d,", stretch * 5, stretch * 5 + 5, n);
        std::printf("\n");
    }
    std::printf("map %d, %s: quota filled in time (%.0f s) in %d of %d seeds; %d lost\n", map, mode_name(mode), limit,
                in_time, runs, lost);
    std::printf("bots: %d of %d finished, %.2f falls per bot, %d stuck\n", finished, racers,
                racers ? static_cast<double>(falls) / racers : 0.0, stuck);
    return 0;
}
