// Graphics settings in the profile, the first launch's choice and applying them.
#include "game/menu/graphics_quality.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <initializer_list>

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/render/renderer.hpp"

namespace knockabout {

namespace {

// Medium draws the scene at three quarters of the size each way, 56% of the pixels; with the costs of a
// frame that do not shrink with the pixels and the stretch onto the window, the render benchmark puts
// its frame at about nine tenths of a full-quality one on the software renderer.
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kMediumShare = 0.9;

// The stored value when it is one of the allowed ones; otherwise the key's default, and a line saying so.
int allowed(const Profile& p, const IntKey& key, std::initializer_list<int> values, const char* what) {
    if (!p.store().has(key.name)) return key.fallback;
    // A value of another kind reads as INT_MIN here, which no setting allows.
    const int stored = p.get(key, INT_MIN);
    if (std::find(values.begin(), values.end(), stored) != values.end()) return stored;
    const std::string shown = stored == INT_MIN ? "a value of another kind" : std::to_string(stored);
    ka::log::error("profile: " + key.name + " holds " + shown + ", which is not " + what + "; using " +
                   std::to_string(key.fallback));
    return key.fallback;
}

std::string describe(const GraphicsQuality& q) {
    return std::to_string(q.frame_rate) + " frames a second, shadows " + (q.shadows ? "on" : "off") + ", scene at " +
           std::to_string(q.render_scale) + "%";
}

class GraphicsQualityStartup final : public ka::System {
public:
    explicit GraphicsQualityStartup(bool measure) : measure_(measure) {}
    void input(ka::World& world) override {
        if (settled_) return;
        settled_ = true;
        auto* renderer = world.system<ka::Renderer>();
        const bool measure = measure_ && renderer && !renderer->headless();
        apply_graphics_quality(world, settle_graphics_quality(Profile::of(world), [&]() -> std::optional<double> {
                                   if (!measure) return std::nullopt;
                                   return renderer->measure_frame_ms();
                               }));
    }

private:
    bool measure_;
    bool settled_ = false;
};

}  // namespace

GraphicsQuality read_graphics_quality(const Profile& p) {
    GraphicsQuality q;
    q.frame_rate = allowed(p, keys::FrameRateCap, {30, 60}, "a frame-rate cap (30 or 60)");
    q.shadows = allowed(p, keys::Shadows, {0, 1}, "a shadows flag (0 or 1)") == 1;
    q.render_scale = allowed(p, keys::RenderScale, {50, 75, 100}, "a render scale (50, 75 or 100)");
    return q;
}

void save_graphics_quality(Profile p, const GraphicsQuality& q) {
    p.set(keys::FrameRateCap, q.frame_rate);
    p.set(keys::Shadows, q.shadows ? 1 : 0);
    p.set(keys::RenderScale, q.render_scale);
}

bool graphics_quality_saved(const Profile& p) {
    const ka::KeyValueStore& s = p.store();
    return s.has(keys::FrameRateCap.name) || s.has(keys::Shadows.name) || s.has(keys::RenderScale.name);
}

GraphicsQuality preset_for_frame_time(double full_quality_ms) {
    if (full_quality_ms <= kFrameBudgetMs) return graphics_presets::kHigh;
    if (full_quality_ms * kMediumShare <= kFrameBudgetMs) return graphics_presets::kMedium;
    return graphics_presets::kLow;
}

GraphicsQuality settle_graphics_quality(Profile p, const std::function<std::optional<double>()>& measure) {
    if (!graphics_quality_saved(p)) {
        if (const auto ms = measure()) {
            const GraphicsQuality chosen = preset_for_frame_time(*ms);
            save_graphics_quality(p, chosen);
            char cost[32];
            std::snprintf(cost, sizeof cost, "%.1f", *ms);
            ka::log::info(std::string("graphics: a full-quality frame takes ") + cost + " ms here; chose " +
                          describe(chosen));
        }
    }
    return read_graphics_quality(p);
}

void apply_graphics_quality(ka::World& world, const GraphicsQuality& q) {
    world.time().frame_rate_cap = q.frame_rate;
    if (auto* renderer = world.system<ka::Renderer>()) renderer->set_quality({q.render_scale, q.shadows});
}

void install_graphics_quality(ka::World& world, bool measure_first_launch) {
    world.add_system(std::make_unique<GraphicsQualityStartup>(measure_first_launch));
}

}  // namespace knockabout
