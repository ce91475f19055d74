// Each easing curve, value by value, as a one-second move from x = 0 to x = 10 sampled every 0.25 s.
#include <gtest/gtest.h>

#include <array>

#include "fixture.hpp"

using namespace ka;

namespace {
struct Curve {
    const char* name;
    std::optional<Ease> ease;  // none: the default
    std::array<float, 4> x;    // at 0.25, 0.5, 0.75 and 1 s
};

// Worked by hand from the textbook formulas, overshoot s = 1.70158:
// InBack p²((s+1)p − s), OutBack (p−1)²((s+1)(p−1) + s) + 1.
const Curve kCurves[] = {
    {"Linear", Ease::Linear, {2.5f, 5.f, 7.5f, 10.f}},
    {"InQuad", Ease::InQuad, {0.625f, 2.5f, 5.625f, 10.f}},
    {"OutQuad", Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10.f}},
    {"InBack", Ease::InBack, {-0.641366f, -0.876975f, 1.825903f, 10.f}},
    {"OutBack", Ease::OutBack, {8.174097f, 10.876975f, 10.641366f, 10.f}},
    {"DefaultIsOutQuad", std::nullopt, {4.375f, 7.5f, 9.375f, 10.f}},
};

void PrintTo(const Curve& c, std::ostream* os) { *os << c.name; }

struct EaseCurve : test::TweenWorld, testing::WithParamInterface<Curve> {};
}  // namespace

TEST_P(EaseCurve, MoveFollowsTheCurveAndLandsOnTheEnd) {
    const Curve& c = GetParam();
    auto h = tweens.move(box, {10, 0, 0}, 1.f);
    if (c.ease) h.ease(*c.ease);
    for (int i = 0; i < 4; ++i) {
        world.step(0.25f);  // after (i + 1) quarters of a second
        EXPECT_NEAR(box.transform.position().x, c.x[i], 1e-4f) << "at " << 0.25f * (i + 1) << " s";
    }
    EXPECT_EQ(box.transform.position().x, 10.f);  // exactly, not just nearly
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurve, testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InBack, Ease::OutBack}) {
        EXPECT_NEAR(ease(e, 0), 0.f, 1e-6f);
        EXPECT_NEAR(ease(e, 1), 1.f, 1e-6f);
    }
}
