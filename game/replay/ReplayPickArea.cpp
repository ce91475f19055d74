// Tapping a racer in a replay.
#include "game/replay/ReplayPickArea.hpp"

#include <algorithm>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"

namespace knockabout {

bool ReplayPickArea::release(const ka::ControlTouch& t) {
    if (!t.inside || t.rect.size.x <= 0 || t.rect.size.y <= 0) return false;
    // A drag is no tap.
    const float slop = 0.03f * std::max(t.rect.size.x, t.rect.size.y);
    if (glm::length(t.local - pressed_at_) > slop) return false;
    // The area spans the whole screen, so its own space maps straight onto the screen's pixels.
    const ka::Screen fallback;
    const ka::Screen* screen = world().service<ka::Screen>();
    if (!screen) screen = &fallback;
    const ka::vec2 share = (t.local - t.rect.min) / t.rect.size;
    return Viewer->PickAt(share * ka::vec2(static_cast<float>(screen->width), static_cast<float>(screen->height)));
}

}  // namespace knockabout
