// A world with the render components registered, the game's content folder and resources, and the
// renderer installed (headless unless a test gives it a window).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/register.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/builder.hpp"

namespace ka::test {

inline constexpr float kFrame = 1.f / 60.f;

struct RenderWorld {
    explicit RenderWorld(std::uint64_t seed = 7, Window* window = nullptr)
        : world(seed), content(KNOCKABOUT_CONTENT_DIR), resources(KNOCKABOUT_CONTENT_DIR), builder(world, registry, content) {
        register_render_components(registry);
        world.set_service<Content>(&content);
        world.set_service<Resources>(&resources);
        world.set_service<Screen>(&screen);
        renderer = &install_renderer(world, window);
    }
    // Builds a scene from JSON text and fails the test on any load error.
    LoadReport load(const std::string& text) {
        LoadReport report = builder.build_scene(Json::parse(text, nullptr, true, true), "test scene");
        EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
        return report;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    World world;
    Content content;
    Resources resources;
    Screen screen;
    ComponentRegistry registry;
    SceneBuilder builder;
    Renderer* renderer = nullptr;
};

}  // namespace ka::test
