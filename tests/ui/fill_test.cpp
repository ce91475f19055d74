// Filled images: bars from the left and the bottom, radial clocks sweeping clockwise from the top.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "engine/ui/fill_geometry.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

using Fill = Image::FillMethod;

MATCHER_P(Near, expected, "") { return std::abs(arg.x - expected.x) < 1e-5f && std::abs(arg.y - expected.y) < 1e-5f; }

TEST(UiFill, RadialFillSweepsClockwiseFromTheTopThroughTheCorners) {
    // a quarter: from the top centre past the top-right corner down to the right edge's middle
    EXPECT_THAT(fill_triangles(Fill::Radial, 0.25f),
                testing::ElementsAre(Near(vec2(0.5f)), Near(vec2(0.5f, 1)), Near(vec2(1, 1)),  //
                                     Near(vec2(0.5f)), Near(vec2(1, 1)), Near(vec2(1, 0.5f))));
    // a half ends at the bottom centre, after the bottom-right corner
    const auto half = fill_triangles(Fill::Radial, 0.5f);
    ASSERT_EQ(half.size(), 9u);
    EXPECT_THAT(half[7], Near(vec2(1, 0)));
    EXPECT_THAT(half[8], Near(vec2(0.5f, 0)));
    // an eighth stops exactly at the corner
    EXPECT_THAT(fill_triangles(Fill::Radial, 0.125f),
                testing::ElementsAre(Near(vec2(0.5f)), Near(vec2(0.5f, 1)), Near(vec2(1, 1))));
}

TEST(UiFill, BarsGrowFromTheLeftAndTheBottomAndNothingIsDrawnAtZero) {
    struct Case {
        Fill method;
        float amount;
        vec2 far_corner;
    };
    for (const Case c : {Case{Fill::Horizontal, 0.3f, {0.3f, 1}}, Case{Fill::Vertical, 0.7f, {1, 0.7f}},
                         Case{Fill::Radial, 1, {1, 1}}}) {
        const auto points = fill_triangles(c.method, c.amount);
        ASSERT_EQ(points.size(), 6u);
        vec2 hi(0), lo(1);
        for (vec2 p : points) {
            hi = glm::max(hi, p);
            lo = glm::min(lo, p);
        }
        EXPECT_THAT(lo, Near(vec2(0)));
        EXPECT_THAT(hi, Near(c.far_corner));
    }
    for (Fill m : {Fill::Horizontal, Fill::Vertical, Fill::Radial}) EXPECT_TRUE(fill_triangles(m, 0).empty());
}

TEST(UiFill, AnImageOnScreenDrawsItsFillOverItsRectangle) {
    UiWorld u;
    Object& c = u.canvas();
    Object& clock = u.panel(c, "Clock", {0, 0}, {200, 200});
    auto& image = *clock.get<Image>();
    image.fill_method = Fill::Radial;
    image.set_fill_amount(0.25f);
    u.world.bring_to_life(c);
    u.world.step(kFrame);
    const auto& batch = std::get<UiBatch>(u.ui->draw_list().screen.at(0));
    ASSERT_EQ(batch.vertices.size(), 6u);
    // centre (960, 540), top centre, top-right corner, right middle
    EXPECT_THAT(batch.vertices[0].position, Near(vec2(960, 540)));
    EXPECT_THAT(batch.vertices[1].position, Near(vec2(960, 640)));
    EXPECT_THAT(batch.vertices[2].position, Near(vec2(1060, 640)));
    EXPECT_THAT(batch.vertices[5].position, Near(vec2(1060, 540)));
    // texture coordinates follow: the top-right corner is (1, 0)
    EXPECT_THAT(batch.vertices[2].uv, Near(vec2(1, 0)));

    image.set_fill_amount(-3);  // clamped: nothing left to draw
    u.world.step(kFrame);
    EXPECT_TRUE(u.ui->draw_list().screen.empty());
}

}  // namespace
}  // namespace ka::test
