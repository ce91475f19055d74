// The GL pipeline end to end on an offscreen window: a small fixture scene is drawn and known pixels
// are checked, so a broken shader, matrix or pass fails here rather than on a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/draw_list.hpp"
#include "fixture.hpp"

namespace ka {
namespace {

constexpr int kWidth = 320, kHeight = 240;

struct Rgb {
    float r, g, b;
};

class GlRender : public testing::Test {
protected:
    static void SetUpTestSuite() {
        LogCapture quiet;
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        window_ = Window::open(options).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context with SDL_VIDEODRIVER=offscreen on this machine";
        w = std::make_unique<test::RenderWorld>(7, window_);
        ASSERT_FALSE(w->renderer->headless());
    }

    Rgb pixel(const Texture& frame, vec2 screen_point) const {
        const int x = static_cast<int>(screen_point.x);
        const int y = frame.height - 1 - static_cast<int>(screen_point.y);  // screen y is up, rows go down
        const std::uint8_t* p = &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
    vec2 on_screen(vec3 world_point) const {
        return vec2(Camera::main(w->world)->world_to_screen(world_point, Screen{kWidth, kHeight}));
    }

    static Window* window_;
    std::unique_ptr<test::RenderWorld> w;
};
Window* GlRender::window_ = nullptr;

// Sun from behind and to the left, so the box's front is lit and its shadow falls right of it.
constexpr const char* kFixture = R"({"objects": [
    {"name": "Sun", "rotation": [40, 60, 0], "components": [{"type": "DirectionalLight", "intensity": 1}]},
    {"name": "Sky", "components": [{"type": "SkySettings", "top_color": [0.1, 0.3, 0.9], "horizon_color": [0.8, 0.9, 1],
                                    "fog_start": 200, "fog_end": 400}]},
    {"name": "Cam", "tag": "MainCamera", "position": [0, 2, -6], "rotation": [14, 0, 0],
     "components": [{"type": "Camera", "fov": 60}]},
    {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [20, 1, 20], "color": [0.3, 0.8, 0.3]}]},
    {"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.9, 0.1, 0.1]}]},
    {"name": "Tag", "position": [-2.2, 1.6, 0], "components": [{"type": "MeshRenderer", "mesh": "quad", "size": [0.8, 0.8, 1],
                                                                "billboard": true, "color": [1, 0, 1]}]}
]})";

TEST_F(GlRender, FixtureSceneShowsSkyLitBoxShadowAndBillboard) {
    w->load(kFixture);
    UiDrawList ui;
    UiBatch square;
    const Color yellow{1, 0.9f, 0, 1};
    square.vertices = {{{10, 10}, {0, 0}, yellow}, {{50, 10}, {0, 0}, yellow}, {{50, 50}, {0, 0}, yellow},
                       {{10, 10}, {0, 0}, yellow}, {{50, 50}, {0, 0}, yellow}, {{10, 50}, {0, 0}, yellow}};
    ui.screen.push_back(square);
    BillboardBatch label;  // a name tag's glyph quad, 0.6 m square, over a spot right of the box
    label.anchor = {2.2f, 1.6f, 0};
    const Color cyan{0, 0.9f, 1, 1};
    label.vertices = {{{-0.3f, -0.3f}, {0, 0}, cyan}, {{0.3f, -0.3f}, {0, 0}, cyan}, {{0.3f, 0.3f}, {0, 0}, cyan},
                      {{-0.3f, -0.3f}, {0, 0}, cyan}, {{0.3f, 0.3f}, {0, 0}, cyan},  {{-0.3f, 0.3f}, {0, 0}, cyan}};
    ui.world.push_back(label);
    w->world.set_service<UiDrawList>(&ui);
    w->frames(2);  // the sun's shadow map drawn in one frame is used by the next

    auto frame = w->renderer->last_frame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, kWidth);
    EXPECT_EQ(w->screen.width, kWidth);  // the screen service follows the drawable

    const Rgb sky = pixel(*frame, {kWidth / 2.f, kHeight - 2.f});
    EXPECT_GT(sky.b, sky.r + 0.15f) << "sky at the top";
    EXPECT_GT(sky.b, 0.8f);

    const Rgb box = pixel(*frame, on_screen({0, 0.5f, -0.5f}));
    EXPECT_GT(box.r, 0.6f) << "the red box, lit";
    EXPECT_LT(box.g, 0.35f);

    const Rgb sunny = pixel(*frame, on_screen({-1.5f, 0, 0.4f}));
    const Rgb shaded = pixel(*frame, on_screen({1.0f, 0, 0.4f}));
    EXPECT_GT(sunny.g, 0.6f) << "green ground in the sun";
    EXPECT_LT(shaded.g, sunny.g - 0.15f) << "the box's shadow on the ground";

    const Rgb tag = pixel(*frame, on_screen({-2.2f, 1.6f, 0}));
    EXPECT_GT(tag.r, 0.6f) << "the billboard quad";
    EXPECT_GT(tag.b, 0.6f);
    EXPECT_LT(tag.g, 0.35f);

    const Rgb name_tag = pixel(*frame, on_screen({2.2f, 1.6f, 0}));
    EXPECT_LT(name_tag.r, 0.2f) << "the interface's billboard in the world";
    EXPECT_GT(name_tag.b, 0.8f);

    const Rgb overlay = pixel(*frame, {30, 30});
    EXPECT_GT(overlay.r, 0.9f) << "the interface square, bottom-left";
    EXPECT_LT(overlay.b, 0.1f);

    EXPECT_GT(w->renderer->stats().draw_calls, 3);
    EXPECT_LE(w->renderer->stats().draw_calls, 12);
    const auto shot = std::filesystem::temp_directory_path() / "knockabout_render_fixture.png";
    ASSERT_TRUE(w->renderer->screenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// The fixture scene with a yellow interface square whose left edge is at x = 10, y = 10 to 50.
class GlQuality : public GlRender {
protected:
    void SetUp() override {
        GlRender::SetUp();
        if (!w) return;
        w->load(kFixture);
        const Color yellow{1, 0.9f, 0, 1};
        UiBatch square;
        square.vertices = {{{10, 10}, {0, 0}, yellow}, {{50, 10}, {0, 0}, yellow}, {{50, 50}, {0, 0}, yellow},
                           {{10, 10}, {0, 0}, yellow}, {{50, 50}, {0, 0}, yellow}, {{10, 50}, {0, 0}, yellow}};
        ui.screen.push_back(square);
        w->world.set_service<UiDrawList>(&ui);
    }
    Texture frame_at(RenderQuality quality) {
        w->renderer->set_quality(quality);
        w->frames(3);
        auto frame = w->renderer->last_frame();
        EXPECT_TRUE(frame);
        return frame ? *frame : Texture{};
    }
    UiDrawList ui;
};

TEST_F(GlQuality, ALowerRenderScaleDrawsTheSceneSmallerAndStretchesItOverTheWholeWindow) {
    struct Case {
        int percent;
        glm::ivec2 scene;
    };
    for (const Case c : {Case{100, {320, 240}}, Case{75, {240, 180}}, Case{50, {160, 120}}}) {
        SCOPED_TRACE(c.percent);
        const Texture frame = frame_at({c.percent, true});
        EXPECT_EQ(w->renderer->stats().scene_size, c.scene);
        ASSERT_EQ(frame.width, kWidth);  // what is shown and read back is the window, whatever the scale
        EXPECT_EQ(w->screen.width, kWidth);  // touches and the interface measure in the window's pixels
        const Rgb sky = pixel(frame, {kWidth / 2.f, kHeight - 2.f});
        EXPECT_GT(sky.b, 0.8f) << "sky at the top";
        const Rgb box = pixel(frame, on_screen({0, 0.5f, -0.5f}));
        EXPECT_GT(box.r, 0.6f) << "the box where it is at full scale";
        EXPECT_LT(box.g, 0.35f);
        const Rgb sunny = pixel(frame, on_screen({-1.5f, 0, 0.4f}));
        const Rgb shaded = pixel(frame, on_screen({1.0f, 0, 0.4f}));
        EXPECT_LT(shaded.g, sunny.g - 0.15f) << "the shadow";
        // The interface is drawn at the window's own pixels: its edge stays one pixel sharp.
        const Rgb inside = pixel(frame, {10.5f, 30}), outside = pixel(frame, {9.5f, 30});
        EXPECT_GT(inside.r, 0.9f);
        EXPECT_LT(inside.b, 0.1f);
        EXPECT_GT(outside.b, inside.b + 0.2f) << "no yellow bleeding out of the square";
    }
}

TEST_F(GlQuality, ShadowsOffSkipThePassAndLeaveTheGroundLit) {
    frame_at({100, true});
    EXPECT_EQ(w->renderer->stats().shadow_passes, 1);
    EXPECT_GT(w->renderer->stats().shadow_casters, 0);
    const int calls_with_shadows = w->renderer->stats().draw_calls;

    const Texture frame = frame_at({100, false});
    EXPECT_EQ(w->renderer->stats().shadow_passes, 0);
    EXPECT_EQ(w->renderer->stats().shadow_casters, 0);
    EXPECT_LT(w->renderer->stats().draw_calls, calls_with_shadows);
    const Rgb sunny = pixel(frame, on_screen({-1.5f, 0, 0.4f}));
    const Rgb behind_box = pixel(frame, on_screen({1.0f, 0, 0.4f}));
    EXPECT_NEAR(behind_box.g, sunny.g, 0.08f) << "no shadow behind the box";

    // Back on, the shadow returns with the frame after the pass is drawn again.
    const Texture again = frame_at({100, true});
    EXPECT_LT(pixel(again, on_screen({1.0f, 0, 0.4f})).g, pixel(again, on_screen({-1.5f, 0, 0.4f})).g - 0.15f);
}

TEST_F(GlQuality, TheFrameTimeMeasurementLeavesTheGameAsItWas) {
    w->renderer->set_quality({50, false});
    const auto ms = w->renderer->measure_frame_ms();
    ASSERT_TRUE(ms);
    EXPECT_GT(*ms, 0);
    EXPECT_EQ(w->renderer->quality(), (RenderQuality{50, false}));
    const Texture frame = frame_at({50, false});
    EXPECT_EQ(w->renderer->stats().scene_size, glm::ivec2(160, 120));
    EXPECT_GT(pixel(frame, on_screen({0, 0.5f, -0.5f})).r, 0.6f) << "the game's own scene, not the measured one";
}

TEST_F(GlRender, ModelsInsideTheInterfaceAreDrawnOverTheSceneNotInIt) {
    w->load(kFixture);
    w->load(R"({"objects": [{"name": "Showcase", "position": [100, 0, 0], "components": [{"type": "CharacterModel", "index": 0}]}]})");
    Object& showcase = *w->world.find("Showcase");
    UiDrawList ui;
    // 60 pixels a metre, feet at (240, 20), turned to face the viewer; nearer is lower depth.
    const glm::mat4 to_screen = glm::translate(glm::mat4(1), vec3(240, 20, 0)) *
                                glm::scale(glm::mat4(1), vec3(60, 60, 0.1f)) * glm::mat4_cast(euler_degrees({0, 180, 0}));
    ui.screen.push_back(UiModelItem{&showcase, to_screen});
    w->world.set_service<UiDrawList>(&ui);
    w->frames(2);
    auto frame = w->renderer->last_frame();
    ASSERT_TRUE(frame);
    const Color body = w->renderer->characters().find(0)->colors.body;
    const Rgb torso = pixel(*frame, {240, 20 + 0.6f * 60});  // the belly, below the white patch
    EXPECT_NEAR(torso.r / std::max(torso.g, 0.05f), body.r / std::max(body.g, 0.05f), 1.5f) << "the character's body colour";
    EXPECT_GT(torso.r, 0.5f);
}

TEST_F(GlRender, PortraitsAreDrawnFromTheModel) {
    const Texture* t = w->resources.texture("nv/3");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, 256);
    ASSERT_EQ(t->pixels.size(), 256u * 256u * 4u);
    // the corner is backdrop; the middle is the character, so they differ clearly
    const std::uint8_t* corner = &t->pixels[(4 * 256 + 4) * 4];
    const std::uint8_t* middle = &t->pixels[(128 * 256 + 128) * 4];
    const int difference = std::abs(corner[0] - middle[0]) + std::abs(corner[1] - middle[1]) + std::abs(corner[2] - middle[2]);
    EXPECT_GT(difference, 60);
}

}  // namespace
}  // namespace ka
