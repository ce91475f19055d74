// A navigation cut: while active, its box takes its area out of the navigation mesh.
#pragma once
#include "engine/core/component.hpp"

namespace ka {

// The box (size and centre in the object's units, turned by the object's yaw) must contain the surface it
// removes; the hole grows by the agents' radius across, so agents keep clear of the box with their whole
// body. The cut is in the mesh from the next physics step after it becomes active, and out of it from the
// next step after it is deactivated; moving or resizing a cut moves its hole.
class NavCut final : public Component {
public:
    std::string type_name() const override { return "NavCut"; }
    void bind(Binding& b) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    vec3 size{1};
    vec3 center{0};
};

}  // namespace ka
