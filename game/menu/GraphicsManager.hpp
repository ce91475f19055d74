// The graphics panel: frame-rate cap, shadows and render scale, each a row of choices, saved and put
// into effect at the tap. Each choice's marker shows which one holds.
#pragma once
#include "engine/core/component.hpp"
#include "game/menu/graphics_quality.hpp"

namespace knockabout {

class GraphicsManager : public ka::Component {
public:
    std::string type_name() const override { return "GraphicsManager"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;

    void SetFrameRate(int frames_per_second);
    void SetShadows(int on);
    void SetRenderScale(int percent);

    ka::Object* Mark30 = nullptr;
    ka::Object* Mark60 = nullptr;
    ka::Object* MarkShadowsOff = nullptr;
    ka::Object* MarkShadowsOn = nullptr;
    ka::Object* Mark50 = nullptr;
    ka::Object* Mark75 = nullptr;
    ka::Object* Mark100 = nullptr;

private:
    // Saves and applies q, then shows it.
    void choose(const GraphicsQuality& q);
    void show(const GraphicsQuality& q);
};

}  // namespace knockabout
