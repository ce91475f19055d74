// Kills a game that is writing its profile, again and again, and checks after each kill that the store
// opens, passes SQLite's integrity check and kept every write that had returned before the kill.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace knockabout::test {

struct KillReport {
    int kills = 0;
    int reopened = 0;      // stores that opened healthy after a kill
    int writes_seen = 0;   // writes that had returned before their kill
    int writes_lost = 0;
    std::vector<std::string> problems;
};

// Each round forks a child that plays headless battle rounds on the store in dir, writing the
// profile as the game does, and kills it with SIGKILL after a delay drawn from the seeded schedule.
KillReport kill_while_writing(const std::filesystem::path& dir, int kills, std::uint64_t seed);

}  // namespace knockabout::test
