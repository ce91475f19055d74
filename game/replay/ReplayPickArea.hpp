// The screen behind a replay viewer's buttons: a tap on it picks the racer drawn there. It takes every
// touch it is under, so none of the viewer's touches reach the race below.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/ui_control.hpp"
#include "game/replay/ReplayViewer.hpp"

namespace knockabout {

class ReplayPickArea : public ka::Component, public ka::UiControl {
public:
    std::string type_name() const override { return "ReplayPickArea"; }
    void bind(ka::Binding& b) override {
        b.required_field("Viewer", Viewer);
    }

    bool accepts_touches() const override { return active_and_enabled(); }
    void press(const ka::ControlTouch& t) override { pressed_at_ = t.local; }
    bool release(const ka::ControlTouch& t) override;

    ReplayViewer* Viewer = nullptr;

private:
    ka::vec2 pressed_at_{0};
};

}  // namespace knockabout
