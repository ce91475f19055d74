// The kill soak: profile_kill [kills, default 200] [seed, default 1]. Prints kills, stores reopened,
// writes that had returned and writes lost; exits non-zero on any loss or damage.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "durability/kill_harness.hpp"

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    const auto seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1ull;
    char tmpl[] = "/tmp/knockabout-kill-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    const auto r = knockabout::test::kill_while_writing(dir, kills, seed);
    std::filesystem::remove_all(dir);
    for (const auto& p : r.problems) std::printf("problem: %s\n", p.c_str());
    std::printf("kills %d, stores reopened %d, writes returned before a kill %d, writes lost %d\n", r.kills, r.reopened,
                r.writes_seen, r.writes_lost);
    return r.problems.empty() && r.writes_lost == 0 ? 0 : 1;
}
