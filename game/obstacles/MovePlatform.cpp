// Moving platforms.
#include "game/obstacles/MovePlatform.hpp"

namespace knockabout {

void MovePlatform::on_start() {
    Target = A;
    if (random().range(0, 2) == 0) Target = B;
}

void MovePlatform::on_frame() {
    const ka::vec3 here = transform().position();
    const ka::vec3 goal = Target->transform.position();
    const ka::vec3 to_goal = goal - here;
    const float distance = glm::length(to_goal);
    const float step = Speed * time().delta;
    transform().set_position(distance <= step || distance == 0 ? goal : here + to_goal / distance * step);
    if (glm::distance(transform().position(), goal) < 0.1f) Target = Target == A ? B : A;
}

}  // namespace knockabout
