// Drawing the joystick and jump button looks inside the largest circle their rectangle holds.
#include "engine/ui/joystick_view.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/ui/ui_painter.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka {

namespace {
// Both controls are painted as stacked quads, back to front, sized from the rectangle's shorter
// side so they stay round in any rectangle. State comes in through the setters and is only read
// when painting; without a UI system to supply the shapes, nothing is drawn.
LocalRect circle_box(vec2 centre, float radius) { return {centre - vec2(radius), vec2(radius * 2)}; }
float inscribed_radius(const LocalRect& r) { return std::min(r.size.x, r.size.y) * 0.5f; }
// How far a piece's dark outline reaches past it, over the piece's radius.
constexpr float kOutline = 1.07f;
}  // namespace

void JoystickView::set_handle(vec2 axes) {
    const float length = glm::length(axes);
    // Axes (3, 4) have length 5 and become (0.6, 0.8). Shorter ones pass unchanged, so zero is
    // never divided by.
    handle_ = length > 1 ? axes / length : axes;
}

void JoystickView::paint(UiPainter& painter, const LocalRect& rect) {
    auto* ui = world().system<UiSystem>();
    if (!ui) return;
    const vec2 centre = rect.center();
    const float radius = inscribed_radius(rect);
    // Shrunk so that the outline, not the base, touches the rectangle's edge.
    const float base = radius / kOutline;
    painter.quad(ui->shape("ui/ring"), circle_box(centre, radius), outline_color);
    painter.quad(ui->shape("ui/circle"), circle_box(centre, base), fill_color);
    painter.quad(ui->shape("ui/ring"), circle_box(centre, base), base_color);
    // With the default sizes and a radius of 100, full tilt moves the centre 55 and the handle's
    // outline has radius 45, so it just reaches the outer edge.
    const vec2 at = centre + handle_ * (radius * handle_travel);
    painter.quad(ui->shape("ui/circle"), circle_box(at, base * handle_size * kOutline), outline_color);
    painter.quad(ui->shape("ui/circle"), circle_box(at, base * handle_size), handle_color);
}

void JumpButtonView::paint(UiPainter& painter, const LocalRect& rect) {
    auto* ui = world().system<UiSystem>();
    if (!ui) return;
    const float radius = inscribed_radius(rect);
    painter.quad(ui->shape("ui/circle"), circle_box(rect.center(), radius), outline_color);
    painter.quad(ui->shape("ui/circle"), circle_box(rect.center(), radius / kOutline), pressed_ ? pressed_color : color);
    TextStyle style;
    style.size = label_size;
    painter.text(label, style, rect, label_color);
}

}  // namespace ka
