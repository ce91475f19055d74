// Name tags seen through a camera: sizes held within a band of pixels, fading far away and right in
// front of the camera, the nearer of two overlapping tags kept, and the player's own always shown.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/label3d.hpp"
#include "engine/ui/label_layout.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

// A camera at the origin looking along +z on a 1920 x 1080 screen with a 60 degree view.
LabelView view_along_z() {
    LabelView v;
    v.eye = vec3(0);
    v.forward = vec3(0, 0, 1);
    v.screen = {1920, 1080};
    v.focal_pixels = 540.f / std::tan(glm::radians(30.f));
    const glm::mat4 view = glm::lookAtLH(vec3(0), vec3(0, 0, 1), vec3(0, 1, 0));
    v.view_projection = glm::perspectiveLH_NO(glm::radians(60.f), 1920.f / 1080.f, 0.1f, 500.f) * view;
    return v;
}

struct Tags : UiWorld {
    Label3D& tag(const std::string& name, vec3 at, bool players = false) {
        Object& racer = world.create(name);
        if (players) racer.set_tag("Player");
        racer.transform.set_position(at);
        Object& o = world.create("Label", &racer);
        auto& l = o.add<Label3D>();
        l.text = name;
        l.size = 0.35f;
        l.offset = vec3(0);
        labels.push_back(&l);
        return l;
    }
    // Ten seconds of frames: every tag has reached its look.
    void settle() {
        for (int i = 0; i < 600; ++i)
            layout.update(labels, view, kFrame, [](std::string_view t, float size) { return t.size() * size * 0.5f; });
    }
    float pixels(const Label3D& l) const { return l.size * l.shown_scale() * view.focal_pixels / l.anchor().z; }

    LabelLayout layout;
    LabelView view = view_along_z();
    std::vector<Label3D*> labels;
};

TEST(NameTags, SizeFollowsDistanceWithinLimitsAndFarOrTooNearTagsFade) {
    struct Case {
        float distance;
        float alpha;
        float min_px, max_px;
    };
    for (const Case c : {
             Case{8, 1, 22, 40},      // plainly readable, at its natural size
             Case{0.8f, 0, 0, 40},    // in the camera's face: gone, and never a wall of text
             Case{19, 0.5f, 22, 22},  // halfway through the fade, held at the smallest size
             Case{40, 0, 0, 1e9f},    // far behind: gone
         }) {
        Tags t;
        Label3D& l = t.tag("Bot", {0, 0, c.distance});
        t.settle();
        EXPECT_NEAR(l.shown_alpha(), c.alpha, 0.02f) << c.distance;
        if (c.alpha > 0) {
            EXPECT_GE(t.pixels(l), c.min_px - 0.01f) << c.distance;
            EXPECT_LE(t.pixels(l), c.max_px + 0.01f) << c.distance;
        }
    }
}

TEST(NameTags, TheNearerOfOverlappingTagsStaysAndThePlayersOwnIsAlwaysClear) {
    Tags t;
    Label3D& far_bot = t.tag("Far", {0.1f, 0, 9});
    Label3D& near_bot = t.tag("Near", {0, 0, 6});
    Label3D& beside = t.tag("Beside", {3, 0, 6});
    Label3D& player = t.tag("Player", {0, 0.05f, 30}, true);  // far off, and behind the near tag on screen
    t.settle();
    EXPECT_NEAR(player.shown_alpha(), 1, 1e-3f);
    EXPECT_GE(t.pixels(player), 30 - 0.01f);
    EXPECT_NEAR(near_bot.shown_alpha(), 0, 0.01f);  // it would cover the player's own tag
    EXPECT_NEAR(far_bot.shown_alpha(), 0, 0.01f);
    EXPECT_NEAR(beside.shown_alpha(), 1, 0.01f);

    // the player's tag moves away: the near bot's tag comes back, easing in rather than popping
    player.object().parent()->transform.set_position({-6, 0, 30});
    t.layout.update(t.labels, t.view, kFrame, [](std::string_view s, float size) { return s.size() * size * 0.5f; });
    EXPECT_GT(near_bot.shown_alpha(), 0.01f);
    EXPECT_LT(near_bot.shown_alpha(), 0.5f);
    t.settle();
    EXPECT_NEAR(near_bot.shown_alpha(), 1, 0.01f);
    EXPECT_NEAR(far_bot.shown_alpha(), 0, 0.01f);
}

TEST(NameTags, LargerTextGrowsEveryTagAndTheBandItIsHeldIn) {
    for (const float distance : {8.f, 19.f, 3.f}) {
        Tags normal, larger;
        larger.layout.text_scale = 1.25f;
        Label3D& a = normal.tag("Bot", {0, 0, distance});
        Label3D& b = larger.tag("Bot", {0, 0, distance});
        normal.settle();
        larger.settle();
        EXPECT_NEAR(larger.pixels(b) / normal.pixels(a), 1.25f, 0.01f) << distance;
        EXPECT_NEAR(b.shown_alpha(), a.shown_alpha(), 1e-3f) << distance;
    }
}

}  // namespace
}  // namespace ka::test
