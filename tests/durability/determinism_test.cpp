// A seeded headless battle round gives the same race every time: in one process twice, and in
// another process, every racer's pose and state hash the same, second by second.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/store/memory_store.hpp"
#include "game/profile/profile.hpp"

using namespace knockabout;

namespace {

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
    return h;
}

// The hash of every racer, once a second, over a minute of battle round 0 on the first map.
std::vector<std::uint64_t> race_hashes(std::uint64_t seed) {
    ka::log::set_quiet(true);
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.seed = seed;
    config.web = std::make_unique<ka::OfflineWebClient>();
    config.clock = std::make_unique<ka::SetClock>(ka::LocalDateTime{2026, 12, 23, 12, 0, 0});
    Runtime game(std::move(config));
    Profile p(game.store());
    p.set(keys::GamePlay, 1);
    p.set(keys::Round, 0);
    p.set(keys::Map, 2);
    p.set(keys::MapChange, 2);
    EXPECT_TRUE(game.open("2"));
    std::vector<std::uint64_t> hashes;
    for (int second = 0; second < 60; ++second) {
        game.run_frames(60, 1.f / 60.f);
        std::uint64_t h = 1469598103934665603ull;
        for (const char* tag : {"Player", "Human"})
            for (ka::Object* racer : game.world().find_all_with_tag(tag)) {
                const ka::vec3 at = racer->transform.position();
                const ka::quat turn = racer->transform.rotation();
                const bool active = racer->active_in_hierarchy();
                h = mix(h, racer->name().data(), racer->name().size());
                h = mix(h, &at, sizeof at);
                h = mix(h, &turn, sizeof turn);
                h = mix(h, &active, sizeof active);
            }
        hashes.push_back(h);
    }
    game.quit();
    return hashes;
}

std::vector<std::uint64_t> race_hashes_in_child(std::uint64_t seed) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const auto h = race_hashes(seed);
        const auto bytes = h.size() * sizeof(std::uint64_t);
        _exit(write(fds[1], h.data(), bytes) == static_cast<ssize_t>(bytes) ? 0 : 1);
    }
    close(fds[1]);
    std::vector<std::uint64_t> h(60);
    std::size_t got = 0;
    for (ssize_t n; got < h.size() * sizeof(std::uint64_t) &&
                    (n = read(fds[0], reinterpret_cast<char*>(h.data()) + got, h.size() * sizeof(std::uint64_t) - got)) > 0;)
        got += static_cast<std::size_t>(n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != h.size() * sizeof(std::uint64_t)) h.clear();
    return h;
}

}  // namespace

TEST(Determinism, ASeededRoundIsTheSameRaceInThisProcessAndInAnother) {
    const auto in_child = race_hashes_in_child(5);  // forked before this process starts any thread
    const auto first = race_hashes(5);
    const auto second = race_hashes(5);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, in_child);
    EXPECT_NE(first, race_hashes(6));  // and the seed matters
}
