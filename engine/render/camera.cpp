// Camera matrices in the game's left-handed frame, converted to GL clip space here and only here.
#include "engine/render/camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.hpp"

namespace ka {

// Picks the camera to show and builds the matrices that take world points to view space, clip
// space and screen pixels. In main, tagged cameras are tried first and a later one must have a
// strictly higher depth, so a tagged camera wins a tie at depth 0 but loses to an untagged one at
// depth 1.
Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Object* o : world.find_all_with_tag("MainCamera"))
        if (auto* c = o->get<Camera>(); c && c->active_and_enabled() && (!best || c->depth > best->depth)) best = c;
    for (Camera* c : world.find_components<Camera>())
        if (c->active_and_enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

glm::mat4 Camera::view() const {
    // Scale is left out, so a scaled parent cannot distort the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projection(float aspect) const {
    const float near_clip = std::max(near_plane, 1e-3f);
    // Keeps the depth range from collapsing: near 0.1 with far 0 gives far 0.2.
    const float far_clip = std::max(far_plane, near_clip * 2);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fov, 1.f, 179.f)), std::max(aspect, 1e-3f), near_clip,
                                 far_clip);
}

vec3 Camera::world_to_screen(vec3 world_point, const Screen& screen) const {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const vec4 view_point = view() * vec4(world_point, 1);
    const vec4 clip = projection(w / std::max(h, 1.f)) * view_point;
    // A point in the camera's own plane has w near 0; using 0 here puts it at the screen centre
    // instead of dividing by zero.
    const float inv_w = std::abs(clip.w) > 1e-6f ? 1 / clip.w : 0;
    // A clip x/w of 0.5 on a 1920 pixel wide screen gives 0.75 * 1920 = 1440.
    return {(clip.x * inv_w * 0.5f + 0.5f) * w, (clip.y * inv_w * 0.5f + 0.5f) * h, view_point.z};
}

}  // namespace ka
