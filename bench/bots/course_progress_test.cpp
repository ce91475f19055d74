// Following racers along a course line and telling a stuck racer from one that is getting on.
#include "course_progress.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace knockabout::bench {
namespace {

// A hairpin: 20 m out along +z, 4 m across, 20 m back.
const CourseLine kHairpin({{0, 0, 0}, {0, 0, 20}, {4, 0, 20}, {4, 0, 0}}, 0);

TEST(CourseFollower, KeepsToItsOwnLegOfALineThatDoublesBackBesideIt) {
    CourseFollower racer(kHairpin);
    racer.respawned({2.5f, 0, 0});
    // Walking up the first leg nearer to the way back than to its own leg, at 3 m/s, sampled twice a second.
    for (float z = 0; z <= 16.5f; z += 1.5f) EXPECT_NEAR(racer.follow({2.5f, 0, z}, 0.5f), z, 0.01f) << z;
    // Round the bend and down the way back, it is followed there.
    racer.follow({2.5f, 0, 18}, 0.5f);
    racer.follow({3.5f, 0, 21}, 0.5f);
    for (float z = 20; z >= 2; z -= 1.5f) racer.follow({3.5f, 0, z}, 0.5f);
    EXPECT_NEAR(racer.along(), 20 + 4 + 18, 0.5f);
}

TEST(CourseFollower, GainsGroundPassingAPlayersDetourOnTheOtherSide) {
    // The player's line steps 5 m to the left round an obstacle from 20 m to 28 m; the racer keeps right.
    const std::vector<ka::vec3> detour{{0, 0, 0}, {0, 0, 19}, {-5, 0, 20}, {-5, 0, 27}, {0, 0, 28}, {0, 0, 50}};
    const CourseLine line(detour, 8);
    CourseFollower racer(line);
    racer.respawned({4, 0, 0});
    float before = racer.along();
    for (float z = 1.5f; z <= 45; z += 1.5f) {
        const float along = racer.follow({4, 0, z}, 0.5f);
        EXPECT_GT(along, before + 0.75f) << z;
        before = along;
    }
}

TEST(CourseFollower, IsFoundAgainBehindAfterARespawnAndBeforeTheStart) {
    CourseFollower racer(kHairpin);
    EXPECT_NEAR(racer.respawned({0, 0, -3}), -3, 0.01f);
    for (float z = -3; z <= 16; z += 1.5f) racer.follow({0, 0, z}, 0.5f);
    EXPECT_NEAR(racer.respawned({3.9f, 0, 5}), 5, 0.01f);  // the way back lies ahead: not there
    EXPECT_NEAR(racer.respawned({0, 0, 2}), 2, 0.01f);
}

// A racer's place along the course at a time; samples twice a second for 40 s, with respawns where the
// place drops by more than 3 m between samples.
struct Scenario {
    std::string name;
    std::function<float(double)> place;
    int episodes;
};

class StuckWatchScenarios : public testing::TestWithParam<Scenario> {};

TEST_P(StuckWatchScenarios, CountsEpisodes) {
    const Scenario& s = GetParam();
    StuckWatch watch;
    int episodes = 0;
    float last = s.place(0);
    for (double t = 0; t <= 40; t += 0.5) {
        const float along = s.place(t);
        if (along < last - 3) watch.respawned(t, along);
        episodes += watch.sample(t, along);
        last = along;
    }
    EXPECT_EQ(episodes, s.episodes);
}

// Runs to 30 m in 10 s, lines up at a gap's edge for 4 s, jumps and falls short at 31 m; put back at
// 15 m, it runs back in 5 s and lines up for 4 s again. `across` says whether the second jump makes it.
float gap_tries(double t, bool across) {
    if (t < 10) return static_cast<float>(3 * t);
    if (t < 14) return 30;
    if (t < 15) return 31;
    const double u = across ? t - 15 : std::fmod(t - 15, 10.0);
    if (u < 5) return static_cast<float>(15 + 3 * u);
    if (u < 9) return 30;
    return across ? static_cast<float>(30 + 3 * (u - 9)) : 31;
}

INSTANTIATE_TEST_SUITE_P(
    Racers, StuckWatchScenarios,
    testing::Values(
        Scenario{"running_steadily", [](double t) { return static_cast<float>(3 * t); }, 0},
        Scenario{"wobbling_on_the_spot", [](double t) { return 10 + 0.8f * static_cast<float>(std::fmod(t, 2.0)); }, 1},
        Scenario{"pinned_then_freed_then_pinned_again",
                 [](double t) { return t < 15 ? 5.f : t < 20 ? 5 + 3 * static_cast<float>(t - 15) : 20.f; }, 2},
        Scenario{"falling_once_and_getting_across", [](double t) { return gap_tries(t, true); }, 0},
        Scenario{"falling_again_and_again", [](double t) { return gap_tries(t, false); }, 1}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
}  // namespace knockabout::bench
