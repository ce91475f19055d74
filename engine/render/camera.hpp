// A perspective camera. The main camera is the active one with the highest depth; among equals the one
// tagged "MainCamera", else the first one. A view laid over a scene (a replay's free camera) takes a
// higher depth, so it shows while the scene's own camera goes on moving as the scene drives it.
#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/component.hpp"
#include "engine/core/screen.hpp"

namespace ka {

class Camera : public Component {
public:
    std::string type_name() const override { return "Camera"; }
    void bind(Binding& b) override {
        b.field("fov", fov);
        b.field("near", near_plane);
        b.field("far", far_plane);
        b.field("depth", depth);
    }

    static Camera* main(const World& world);

    // World to view space: the camera looks along its +z, x right, y up.
    glm::mat4 view() const;
    // View to clip space for GL, depth -1 near to 1 far.
    glm::mat4 projection(float aspect) const;
    // Screen pixels (origin bottom-left) and distance along the view; z < 0 is behind the camera.
    vec3 world_to_screen(vec3 world_point, const Screen& screen) const;

    float fov = 60;  // vertical, degrees
    float near_plane = 0.1f;
    float far_plane = 1000;
    int depth = 0;
};

}  // namespace ka
