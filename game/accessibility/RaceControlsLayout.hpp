// Places the race canvas's joystick and jump button as the accessibility settings ask: the joystick at
// one of three sizes, keeping its margin from the screen's edges, and the two controls swapped between
// the sides for a left thumb on the jump. The canvas document places them for the defaults (a medium
// joystick bottom left, jump bottom right); every other placement is worked out from that one.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/ui_rect.hpp"

namespace knockabout {

struct Accessibility;

class RaceControlsLayout : public ka::Component {
public:
    std::string type_name() const override { return "RaceControlsLayout"; }
    void bind(ka::Binding& b) override {
        b.required_field("Joystick", Joystick);
        b.required_field("Jump", Jump);
    }
    void on_create() override;
    void on_enable() override;
    void Apply(const Accessibility& settings);

    ka::UiRect* Joystick = nullptr;
    ka::UiRect* Jump = nullptr;

private:
    struct Placement {
        ka::vec2 anchor_min, anchor_max, pivot, position, size;
    };
    static Placement of(const ka::UiRect& rect);
    static void put(ka::UiRect& rect, const Placement& p);
    static Placement grown(Placement p, float scale);
    static Placement mirrored(Placement p);

    Placement joystick_{};
    Placement jump_{};
};

}  // namespace knockabout
