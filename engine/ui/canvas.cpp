// Canvas scaling and the canvas's registration with the UI system.
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka {

glm::mat4 CanvasFrame::to_screen() const {
    // Points are scaled first and then shifted, so origin stays in screen pixels. A z of 5000
    // becomes depth 0.5.
    glm::mat4 m = glm::translate(glm::mat4(1), vec3(origin, 0));
    return glm::scale(m, vec3(scale, scale, 1.f / Canvas::kDepthUnits));
}

CanvasFrame Canvas::frame(const Screen& screen) const {
    CanvasFrame f;
    float left = 0, bottom = 0, width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    if (safe_area) {
        left = screen.safe_left;
        bottom = screen.safe_bottom;
        width -= screen.safe_left + screen.safe_right;
        height -= screen.safe_bottom + screen.safe_top;
    }
    // At least one pixel is kept even if the safe insets exceed the screen, so the logarithms stay
    // finite and the scale above zero.
    width = std::max(width, 1.f);
    height = std::max(height, 1.f);
    const vec2 reference = glm::max(reference_resolution, vec2(1));
    const float by_width = std::log(width / reference.x);
    const float by_height = std::log(height / reference.y);
    const float m = std::clamp(match, 0.f, 1.f);
    // Blending logarithms multiplies ratios: 2400x1080 on the default reference gives 1.25 by
    // width and 1 by height, so match 0.5 yields about 1.118. Match 1 yields scale 1 and a size of
    // 2400x1080 units.
    f.scale = std::exp(by_width + (by_height - by_width) * m);
    f.origin = {left, bottom};
    f.size = {width / f.scale, height / f.scale};
    return f;
}

void Canvas::on_enable() {
    if (auto* ui = world().system<UiSystem>()) {
        ui->add_canvas(*this);
        registered_ = true;
    }
}

void Canvas::on_disable() {
    // Lets on_destroy follow on_disable without removing the canvas twice.
    if (!registered_) return;
    if (auto* ui = world().system<UiSystem>()) ui->remove_canvas(*this);
    registered_ = false;
}

void Canvas::on_destroy() { on_disable(); }

Canvas* canvas_of(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* c = o->get<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace ka
