// Sizing and siding the on-screen controls.
#include "game/accessibility/RaceControlsLayout.hpp"

#include "game/accessibility/accessibility.hpp"

namespace knockabout {

// Computes both controls' rectangles from the placements captured in on_create, never from the
// current ones, so repeated Apply calls do not add up. The joystick is grown first, then both are
// mirrored when it belongs on the right.
RaceControlsLayout::Placement RaceControlsLayout::of(const ka::UiRect& rect) {
    return {rect.anchor_min, rect.anchor_max, rect.pivot, rect.anchored_position, rect.size};
}

void RaceControlsLayout::put(ka::UiRect& rect, const Placement& p) {
    rect.anchor_min = p.anchor_min;
    rect.anchor_max = p.anchor_max;
    rect.pivot = p.pivot;
    rect.anchored_position = p.position;
    rect.size = p.size;
}

RaceControlsLayout::Placement RaceControlsLayout::grown(Placement p, float scale) {
    // The edge toward the anchoring corner stays where it is: the gap to the screen's edge is a thumb's rest.
    const ka::vec2 growth = p.size * (scale - 1);
    // With pivot 0.5, anchor 0, size 200 and scale 1.3, growth is 60: the position moves by 30 and
    // half the size grows by 30, so the near edge stays put.
    p.position += (p.pivot - p.anchor_min) * growth;
    p.size += growth;
    return p;
}

RaceControlsLayout::Placement RaceControlsLayout::mirrored(Placement p) {
    // Saved because the next line overwrites anchor_min.x, which anchor_max.x still needs.
    const float min_x = p.anchor_min.x;
    p.anchor_min.x = 1 - p.anchor_max.x;
    p.anchor_max.x = 1 - min_x;
    p.pivot.x = 1 - p.pivot.x;
    p.position.x = -p.position.x;
    return p;
}

void RaceControlsLayout::on_create() {
    joystick_ = of(*Joystick);
    jump_ = of(*Jump);
}

void RaceControlsLayout::on_enable() { Apply(accessibility(world())); }

void RaceControlsLayout::Apply(const Accessibility& settings) {
    Placement stick = grown(joystick_, settings.joystick_scale());
    Placement jump = jump_;
    if (settings.joystick_side == JoystickSide::Right) {
        stick = mirrored(stick);
        jump = mirrored(jump);
    }
    put(*Joystick, stick);
    put(*Jump, jump);
}

}  // namespace knockabout
