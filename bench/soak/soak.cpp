// The soak: plays battle rounds one after another in one process (each map's load, the race, the hand
// over to the lobby and its drops) and prints the resident memory after rounds 10 and N and the peak
// within each of those rounds (rounds 10 and 100 both play map 2); the growth between them should stay
// within 1 percent. Beside them stand the heap's live bytes and what the allocator holds, which tell a
// leak (live bytes climb) from memory kept by the allocator (they do not); the wholly free pages of what
// it holds go back to the system at each scene change and stop counting as resident.
//   soak [rounds, default 100] [seed, default 1]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/runtime.hpp"
#include "engine/core/heap.hpp"
#include "engine/core/log.hpp"
#include "game/profile/profile.hpp"

using namespace knockabout;

namespace {

long status_kib(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

// Starts the peak resident figure afresh from the present one; false where the kernel does not allow it.
bool restart_peak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5" << std::flush;
    return static_cast<bool>(out);
}

struct Sample {
    long resident = 0, peak = 0, anonymous = 0;  // KiB; the peak since it was last restarted
    ka::HeapFigures heap;
};

Sample sample() {
    return {status_kib("VmRSS:"), status_kib("VmHWM:"), status_kib("RssAnon:"), ka::heap_figures().value_or(ka::HeapFigures{})};
}

long kib(std::size_t bytes) { return static_cast<long>(bytes / 1024); }
double growth(double from, double to) { return from > 0 ? 100.0 * (to - from) / from : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    const auto seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1ull;
    ka::log::set_quiet(true);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.web = std::make_unique<ka::OfflineWebClient>();
    Runtime game(std::move(config));
    Profile p(game.store());
    Sample at_ten;
    long session_peak = 0;
    bool round_peaks = true;
    for (int round = 1; round <= rounds; ++round) {
        const int map = 2 + (round - 1) % 9;
        p.set(keys::GamePlay, 1);
        p.set(keys::Round, 0);
        p.set(keys::Map, map);
        p.set(keys::MapChange, map);
        round_peaks = restart_peak() && round_peaks;
        if (!game.open(std::to_string(map))) return 2;
        // The race until the lobby opens, then a few seconds of its drops.
        for (int frame = 0; frame < 60 * 240 && game.scenes().active().name != "Floating"; ++frame)
            game.step(1.f / 60.f);
        game.run_frames(60 * 5, 1.f / 60.f);
        const Sample now = sample();
        session_peak = std::max(session_peak, now.peak);
        if (round == 10) at_ten = now;
        if (round % 10 == 0)
            std::printf("round %3d  map %2d  resident %ld KiB (%ld anonymous), peak in the round %ld KiB  "
                        "heap live %ld KiB, held %ld KiB, %ld KiB of it free\n",
                        round, map, now.resident, now.anonymous, now.peak, kib(now.heap.live_bytes),
                        kib(now.heap.held_bytes), kib(now.heap.free_bytes));
    }
    const Sample last = sample();
    if (!round_peaks) std::printf("the kernel would not restart the peak figure: peaks are the session's so far\n");
    std::printf("resident after round 10: %ld KiB, after round %d: %ld KiB, growth %.2f%% (goal: at most 1%%)\n",
                at_ten.resident, rounds, last.resident, growth(at_ten.resident, last.resident));
    std::printf("peak in round 10: %ld KiB, in round %d: %ld KiB, growth %.2f%% (goal: at most 1%%); session peak %ld KiB\n",
                at_ten.peak, rounds, last.peak, growth(at_ten.peak, last.peak), session_peak);
    std::printf("heap live after round 10: %ld KiB, after round %d: %ld KiB, growth %.2f%%\n", kib(at_ten.heap.live_bytes),
                rounds, kib(last.heap.live_bytes), growth(at_ten.heap.live_bytes, last.heap.live_bytes));
    std::printf("heap held after round 10: %ld KiB, after round %d: %ld KiB, growth %.2f%%\n", kib(at_ten.heap.held_bytes),
                rounds, kib(last.heap.held_bytes), growth(at_ten.heap.held_bytes, last.heap.held_bytes));
    game.quit();
    return 0;
}
