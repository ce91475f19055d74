// A few kills of a game writing its profile: nothing that was written is lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include "durability/kill_harness.hpp"

TEST(ProfileKill, AKilledGameLosesNoWriteThatHadReturned) {
    char tmpl[] = "/tmp/knockabout-kill-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    const auto report = knockabout::test::kill_while_writing(dir, 6, 11);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(report.kills, 6);
    EXPECT_EQ(report.reopened, 6);
    EXPECT_GT(report.writes_seen, 100);
    EXPECT_EQ(report.writes_lost, 0);
    EXPECT_TRUE(report.problems.empty()) << testing::PrintToString(report.problems);
}
