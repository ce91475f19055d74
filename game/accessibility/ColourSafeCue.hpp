// A shape or icon that repeats what a colour says (a tick on the green "qualified" card, a cross on the
// red one), shown only while colour-safe cues are on. Checked each time its object is shown.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

struct Accessibility;

class ColourSafeCue : public ka::Component {
public:
    std::string type_name() const override { return "ColourSafeCue"; }
    void bind(ka::Binding& b) override {
        b.required_field("Cue", Cue);
    }
    void on_enable() override;
    void Apply(const Accessibility& settings);

    ka::Object* Cue = nullptr;
};

}  // namespace knockabout
