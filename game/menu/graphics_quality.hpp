// The graphics settings: a frame-rate cap, shadows and the 3D scene's render scale. Read from the profile
// with foreign values refused, chosen at the first launch from a measured frame time, and put into the
// renderer and the frame clock.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/world.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

struct GraphicsQuality {
    int frame_rate = 60;  // the cap: 30 or 60
    bool shadows = true;
    int render_scale = 100;  // percent: 50, 75 or 100

    bool operator==(const GraphicsQuality&) const = default;
};

// The first launch picks one of these. The defaults are the high preset: the game's full look.
namespace graphics_presets {
inline constexpr GraphicsQuality kHigh{60, true, 100};
inline constexpr GraphicsQuality kMedium{60, true, 75};
inline constexpr GraphicsQuality kLow{30, false, 50};
}  // namespace graphics_presets

// What the profile holds; an absent key reads as the default, a foreign value (another number, another
// kind) as the default with a log line.
GraphicsQuality read_graphics_quality(const Profile& p);
void save_graphics_quality(Profile p, const GraphicsQuality& q);
// True once any of the three has been written: by the first launch's choice or by the player.
bool graphics_quality_saved(const Profile& p);

// The preset for a device whose full-quality race frame takes this long: the richest whose frame still
// fits 60 frames a second, or the low one (which halves the frame rate as well).
GraphicsQuality preset_for_frame_time(double full_quality_ms);

// At a launch: when nothing is saved and measure gives a frame time, chooses the preset for it, saves
// it and logs the choice; then returns what the profile holds. measure is not called once a choice is
// saved.
GraphicsQuality settle_graphics_quality(Profile p, const std::function<std::optional<double>()>& measure);

// Takes effect with the next frame: the renderer's scale and shadows, the clock's frame-rate cap.
void apply_graphics_quality(ka::World& world, const GraphicsQuality& q);

// Settles and applies the graphics settings at the run's first frame, after any profile changes made
// before it. With measure_first_launch false (replays) or a headless renderer nothing is measured
// and an unsaved profile keeps the defaults.
void install_graphics_quality(ka::World& world, bool measure_first_launch);

}  // namespace knockabout
