// The graphics panel's choices.
#include "game/menu/GraphicsManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace knockabout {

// Turns taps on the graphics choices into saved and applied settings. Each setter reads the full
// quality from the profile, changes one part and hands it to choose, which saves, applies and
// redraws the markers. No copy is held here, so the profile stays the one source of what the panel
// shows.
void GraphicsManager::bind(ka::Binding& b) {
    const std::pair<const char*, ka::Object**> marks[] = {
        {"Mark30", &Mark30}, {"Mark60", &Mark60}, {"MarkShadowsOff", &MarkShadowsOff}, {"MarkShadowsOn", &MarkShadowsOn},
        {"Mark50", &Mark50}, {"Mark75", &Mark75}, {"Mark100", &Mark100}};
    // Bound as required because show uses all the markers without a null check.
    for (const auto& [name, field] : marks) b.required_field(name, *field);
    b.operation("SetFrameRate", [this](const ka::OpArg& a) { SetFrameRate(a.as_int()); });
    b.operation("SetShadows", [this](const ka::OpArg& a) { SetShadows(a.as_int()); });
    b.operation("SetRenderScale", [this](const ka::OpArg& a) { SetRenderScale(a.as_int()); });
}

// Read again at each opening, so a change made elsewhere in the profile shows up.
void GraphicsManager::on_enable() { show(read_graphics_quality(Profile::of(world()))); }

void GraphicsManager::SetFrameRate(int frames_per_second) {
    // Another number is logged and dropped, leaving the saved setting and the markers as they
    // were.
    if (frames_per_second != 30 && frames_per_second != 60) {
        ka::log::error(object().path() + ": SetFrameRate takes 30 or 60, not " + std::to_string(frames_per_second));
        return;
    }
    // Starting from the saved quality keeps shadows and render scale unchanged when the frame rate
    // alone is chosen.
    GraphicsQuality q = read_graphics_quality(Profile::of(world()));
    q.frame_rate = frames_per_second;
    choose(q);
}

void GraphicsManager::SetShadows(int on) {
    GraphicsQuality q = read_graphics_quality(Profile::of(world()));
    // Any nonzero argument means on.
    q.shadows = on != 0;
    choose(q);
}

void GraphicsManager::SetRenderScale(int percent) {
    if (percent != 50 && percent != 75 && percent != 100) {
        ka::log::error(object().path() + ": SetRenderScale takes 50, 75 or 100, not " + std::to_string(percent));
        return;
    }
    GraphicsQuality q = read_graphics_quality(Profile::of(world()));
    q.render_scale = percent;
    choose(q);
}

void GraphicsManager::choose(const GraphicsQuality& q) {
    save_graphics_quality(Profile::of(world()), q);
    apply_graphics_quality(world(), q);
    show(q);
}

// One marker per row lights up: 60 frames, shadows on and 75 percent give Mark60, MarkShadowsOn
// and Mark75.
void GraphicsManager::show(const GraphicsQuality& q) {
    Mark30->set_active(q.frame_rate == 30);
    Mark60->set_active(q.frame_rate == 60);
    MarkShadowsOff->set_active(!q.shadows);
    MarkShadowsOn->set_active(q.shadows);
    Mark50->set_active(q.render_scale == 50);
    Mark75->set_active(q.render_scale == 75);
    Mark100->set_active(q.render_scale == 100);
}

}  // namespace knockabout
