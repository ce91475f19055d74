// The root of a UI tree. Its elements are laid out in canvas units on a reference resolution of
// 1920x1080 by default, scaled to the screen's safe area. `match` chooses what the scale follows:
// 1 (the default) the height, so every landscape phone shows the same 1080 units top to bottom and
// wider screens get more width; 0 the width; values between blend the two (geometric mean at 0.5).
// Canvases draw in ascending sort order (equal orders in the order they were enabled); later covers earlier.
#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/component.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/ui_rect.hpp"

namespace ka {

// Where a canvas sits on the screen.
struct CanvasFrame {
    float scale = 1;         // screen pixels per canvas unit
    vec2 origin{0};          // screen pixel of the canvas's bottom-left corner
    vec2 size{1920, 1080};   // canvas units
    // Canvas units to screen pixels; canvas z (away from the viewer) to a depth in [-1, 1].
    glm::mat4 to_screen() const;
};

class Canvas : public Component {
public:
    // Canvas units of z that map onto the full depth range of 3D content shown in a canvas.
    static constexpr float kDepthUnits = 10000;

    std::string type_name() const override { return "Canvas"; }
    void bind(Binding& b) override {
        b.field("reference_resolution", reference_resolution);
        b.field("match", match);
        b.field("sort_order", sort_order);
        b.field("safe_area", safe_area);
    }
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    CanvasFrame frame(const Screen& screen) const;

    vec2 reference_resolution{1920, 1080};
    float match = 1;
    int sort_order = 0;
    bool safe_area = true;  // keep clear of notches and rounded corners

private:
    bool registered_ = false;
};

// The canvas an object is drawn by: the nearest ancestor (or itself) with an enabled Canvas.
Canvas* canvas_of(const Object& object);

}  // namespace ka
