// The random source: bounds, spread and repeatability.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"

using ka::Random;

// Draws many values from fixed seeds and checks the bounds they keep, so a failure repeats on the
// next run. The last test also steps two equally seeded generators side by side.
TEST(Random, IntegerDrawsExcludeTheUpperBoundAndReachEveryValue) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(2, 11);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 11);
        seen.insert(v);
    }
    // 2 to 10 makes nine values.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Random, FloatDrawsStayInsideBothBounds) {
    Random r(3);
    // Each starts at the far end, so draws pull it outward.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.range(0.f, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    // About 100 of the 100000 draws should land this low.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, SameSeedSameDrawsAndPointsInsideTheUnitSphere) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const auto p = a.inside_unit_sphere();
        const auto q = b.inside_unit_sphere();
        ASSERT_EQ(p, q);
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.f);
    }
}
