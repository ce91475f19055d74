// The soak: plays battle rounds one after another in one process (each map's load, the race, the hand
// over to the lobby and its drops) and prints the resident memory after rounds 10 and N; the growth
// between them should stay within 1 percent.
//   soak [rounds, default 100] [seed, default 1]
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/runtime.hpp"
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

// Bytes the program holds on the heap now (resident memory also counts what the allocator keeps).
long heap_kib() { return static_cast<long>(mallinfo2().uordblks / 1024); }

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
    long at_ten = 0, heap_at_ten = 0;
    for (int round = 1; round <= rounds; ++round) {
        const int map = 2 + (round - 1) % 9;
        p.set(keys::GamePlay, 1);
        p.set(keys::Round, 0);
        p.set(keys::Map, map);
        p.set(keys::MapChange, map);
        if (!game.open(std::to_string(map))) return 2;
        // The race until the lobby opens, then a few seconds of its drops.
        for (int frame = 0; frame < 60 * 240 && game.scenes().active().name != "Floating"; ++frame)
            game.step(1.f / 60.f);
        game.run_frames(60 * 5, 1.f / 60.f);
        const long rss = status_kib("VmRSS:");
        if (round == 10) at_ten = rss, heap_at_ten = heap_kib();
        if (round % 10 == 0)
            std::printf("round %3d  map %2d  resident %ld KiB  heap in use %ld KiB\n", round, map, rss, heap_kib());
    }
    const long last = status_kib("VmRSS:"), heap = heap_kib();
    std::printf("resident after round 10: %ld KiB, after round %d: %ld KiB, growth %.2f%%; peak %ld KiB\n", at_ten,
                rounds, last, at_ten > 0 ? 100.0 * (last - at_ten) / at_ten : 0.0, status_kib("VmHWM:"));
    std::printf("heap in use after round 10: %ld KiB, after round %d: %ld KiB, growth %.2f%%\n", heap_at_ten, rounds,
                heap, heap_at_ten > 0 ? 100.0 * (heap - heap_at_ten) / heap_at_ten : 0.0);
    game.quit();
    return 0;
}
