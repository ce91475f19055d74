// Moving platforms.
#include "game/obstacles/MovePlatform.hpp"

#include "engine/core/log.hpp"

namespace knockabout {

void MovePlatform::on_start() {
    if (!A || !B) {
        // Without both end points there is no track: the piece stays where it stands.
        ka::log::error(object().path() + ": a MovePlatform needs its two end points A and B; it stays still");
        Target = nullptr;
        return;
    }
    Target = A;
    if (random().range(0, 2) == 0) Target = B;
}

void MovePlatform::on_frame() {
    if (!Target) return;
    const ka::vec3 here = transform().position();
    const ka::vec3 goal = Target->transform.position();
    const ka::vec3 to_goal = goal - here;
    const float distance = glm::length(to_goal);
    const float step = Speed * time().delta;
    transform().set_position(distance <= step || distance == 0 ? goal : here + to_goal / distance * step);
    if (glm::distance(transform().position(), goal) < 0.1f) Target = Target == A ? B : A;
}

}  // namespace knockabout
