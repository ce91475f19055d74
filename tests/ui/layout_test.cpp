// Layout: anchors and pivots at different aspect ratios, safe areas, the canvas scale rule, and
// transforms of elements (tweens move, turn and scale them about their pivot).
#include <gtest/gtest.h>

#include "fixture.hpp"

namespace ka::test {
namespace {

void expect_rect(const std::optional<ScreenRect>& r, vec2 min, vec2 size) {
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->min.x, min.x, 0.01f);
    EXPECT_NEAR(r->min.y, min.y, 0.01f);
    EXPECT_NEAR(r->size.x, size.x, 0.01f);
    EXPECT_NEAR(r->size.y, size.y, 0.01f);
}

// A HUD: a badge pinned to the top-left corner, a jump button to the bottom-right, a bar across the
// top and a popup in the middle.
struct Hud {
    explicit Hud(UiWorld& u) {
        Object& c = u.canvas();
        badge = &u.world.create("Badge", &c);
        UiWorld::rect(*badge, {0, 1}, {0, 1}, {20, -20}, {200, 100}, {0, 1});
        jump = &u.world.create("Jump", &c);
        UiWorld::rect(*jump, {1, 0}, {1, 0}, {-40, 40}, {160, 160}, {1, 0});
        bar = &u.world.create("Bar", &c);
        UiWorld::rect(*bar, {0, 1}, {1, 1}, {0, 0}, {-100, 80}, {0.5f, 1});
        popup = &u.world.create("Popup", &c);
        UiWorld::rect(*popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
        u.world.bring_to_life(c);
    }
    Object *badge, *jump, *bar, *popup;
};

TEST(UiLayout, AnchorsKeepCornersAndStretchAcrossAspectRatios) {
    struct Case {
        int width, height;
        float scale;  // pixels per canvas unit: the height decides
    };
    for (const Case c : {Case{1920, 1080, 1}, Case{2400, 1080, 1}, Case{1280, 720, 2.f / 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UiWorld u(c.width, c.height);
        Hud hud(u);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.scale;
        expect_rect(u.ui->screen_rect(*hud.badge), {20 * s, h - 120 * s}, {200 * s, 100 * s});
        expect_rect(u.ui->screen_rect(*hud.jump), {w - 200 * s, 40 * s}, {160 * s, 160 * s});
        // stretched: the full width less 100 units, centred
        expect_rect(u.ui->screen_rect(*hud.bar), {50 * s, h - 80 * s}, {w - 100 * s, 80 * s});
        expect_rect(u.ui->screen_rect(*hud.popup), {w / 2 - 400 * s, h / 2 - 200 * s}, {800 * s, 400 * s});
    }
}

TEST(UiLayout, SafeAreaInsetsMoveEdgeAnchoredElementsInward) {
    UiWorld u(2400, 1080);
    u.screen.safe_left = 90;
    u.screen.safe_right = 30;
    Hud hud(u);
    expect_rect(u.ui->screen_rect(*hud.badge), {110, 960}, {200, 100});
    expect_rect(u.ui->screen_rect(*hud.jump), {2400 - 30 - 200, 40}, {160, 160});
}

TEST(UiLayout, MatchWidthScalesByWidthInstead) {
    UiWorld u(2400, 1080);
    Hud hud(u);
    u.world.find("Canvas")->get<Canvas>()->match = 0;
    // 2400 / 1920 = 1.25 pixels per unit; the canvas is 864 units tall
    expect_rect(u.ui->screen_rect(*hud.popup), {1200 - 500, 540 - 250}, {1000, 500});
    expect_rect(u.ui->screen_rect(*hud.badge), {25, 1080 - 150}, {250, 125});
}

TEST(UiLayout, ChildRectsAreRelativeToTheParentAndFollowItsTransform) {
    UiWorld u;
    Object& c = u.canvas();
    Object& panel = u.panel(c, "Panel", {200, 0}, {600, 400});
    Object& corner = u.world.create("Corner", &panel);
    UiWorld::rect(corner, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1, 1});
    u.world.bring_to_life(c);
    // the panel spans x 860..1460, y 340..740; the child sits in its top-right corner
    expect_rect(u.ui->screen_rect(corner), {1360, 690}, {100, 50});

    // a tween slides the panel 30 units up through its local position
    panel.transform.set_local_position({0, 30, 0});
    expect_rect(u.ui->screen_rect(corner), {1360, 720}, {100, 50});

    // scaled to half about its centre (1160, 540): the corner shrinks toward it
    panel.transform.set_local_position({0, 0, 0});
    panel.transform.set_local_scale({0.5f, 0.5f, 1});
    expect_rect(u.ui->screen_rect(corner), {1260, 615}, {50, 25});

    // a quarter turn of roll (the spin wheel) turns anticlockwise on the screen: the panel's top-right
    // corner, 300 right and 200 up of its centre, ends 200 left and 300 up
    panel.transform.set_local_scale({1, 1, 1});
    panel.transform.set_local_euler({0, 0, 90});
    const auto turned = u.ui->screen_point(corner, {1, 1});
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->x, 1160 - 200, 0.01f);
    EXPECT_NEAR(turned->y, 540 + 300, 0.01f);
}

TEST(UiLayout, InactiveElementsAndTheirChildrenAreNotLaidOut) {
    UiWorld u;
    Object& c = u.canvas();
    Object& panel = u.panel(c, "Panel", {0, 0}, {600, 400});
    Object& inner = u.panel(panel, "Inner", {0, 0}, {100, 100});
    u.world.bring_to_life(c);
    EXPECT_TRUE(u.ui->screen_rect(inner));
    panel.set_active(false);
    EXPECT_FALSE(u.ui->screen_rect(panel));
    EXPECT_FALSE(u.ui->screen_rect(inner));
    c.set_active(false);
    panel.set_active(true);
    EXPECT_FALSE(u.ui->screen_rect(panel));  // the whole canvas is off
}

}  // namespace
}  // namespace ka::test
